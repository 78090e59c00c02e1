#pragma once
#include <functional>

#include "services/ads/ad_load_result.h"

namespace Quill {

/// The events of an ad; an empty callback is skipped.
struct AdObserver {
    std::function<void()> OnLoaded;
    std::function<void(const AdLoadResult&)> OnLoadResult;
    std::function<void()> OnClicked;
};

} // namespace Quill
