#pragma once
#include <memory>
#include <string>

#include "services/ads/i_full_screen_ad.h"

namespace Quill::Internal {

/// How a decorator calls its inner ad. A failure raised by the inner ad is logged here, once, and
/// answered as a failed call (false, `Failed`), so every layer above still runs its reload,
/// capping and release steps instead of unwinding past them.
class AdCall {
public:
    static Task<bool> Load(std::shared_ptr<IAd> ad, std::string caller);
    static Task<AdResult> Show(std::shared_ptr<IFullScreenAd> ad, std::string caller);
};

} // namespace Quill::Internal
