#pragma once
#include <memory>
#include <string>

#include "services/ads/generic_ad.h"
#include "services/ads/i_full_screen_ad.h"

namespace Quill::Internal {

/// The load and show policy of a full-screen format: the display capper refuses shows for a
/// while after a completed one, the connectivity test comes before anything is shown or loaded,
/// and every show that reached the inner ad starts the next load.
class GenericFullScreenAd : public GenericAd<IFullScreenAd> {
public:
    /// How long a show waits for a load it started itself.
    static constexpr int LoadGraceMilliseconds = 100;
    /// The connectivity test's time-out in seconds.
    static constexpr float ConnectionTimeOut = 0.2F;

    GenericFullScreenAd(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<ICapper> displayCapper,
                        std::shared_ptr<ICapper> loadCapper, std::shared_ptr<IRetrier> loadRetrier);

    Task<AdResult> Show() override;
    /// As GenericAd's, but "capped" (seconds left) while the display capper holds shows back.
    AdStatus Status() override;

    /// Whether the connectivity-test host answers within `timeOut` seconds; false, logged, when
    /// the test itself fails.
    static Task<bool> TestConnection(float timeOut);
    /// The host the connectivity test probes (a build setting; see services/CMakeLists.txt).
    static const std::string& ConnectionTestHost();

private:
    std::shared_ptr<ICapper> _displayCapper;
};

} // namespace Quill::Internal
