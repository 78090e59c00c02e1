#pragma once
#include <memory>

#include "services/ads/i_ad.h"
#include "services/ads/i_capper.h"
#include "services/ads/i_retrier.h"
#include "services/ads/observed_ad.h"
#include "services/observer_handle.h"

namespace Quill::Internal {

/// Load policy around an inner ad: the load capper refuses attempts for a while after each one,
/// and a failed load is handed to the retrier, which keeps trying on its schedule until one
/// succeeds. Forwards the inner ad's events. `TAd` is IBannerAd or IFullScreenAd.
template <class TAd>
class GenericAd : public ObservedAd<TAd> {
public:
    /// Throws when `ad` is missing (a configuration error).
    GenericAd(std::shared_ptr<TAd> ad, std::shared_ptr<ICapper> loadCapper, std::shared_ptr<IRetrier> loadRetrier);
    ~GenericAd() override;
    GenericAd(const GenericAd&) = delete;
    GenericAd& operator=(const GenericAd&) = delete;

    bool IsLoaded() override { return _ad->IsLoaded(); }
    Task<bool> Load() override;
    /// "waiting for retry" (seconds left), "load capped" (seconds left), else the inner ad's
    /// load state.
    AdStatus Status() override;

protected:
    std::shared_ptr<TAd> _ad;

private:
    /// One attempt, unless the load capper refuses it.
    Task<bool> LoadInternal();

    std::shared_ptr<ICapper> _loadCapper;
    std::shared_ptr<IRetrier> _loadRetrier;
    ObserverHandle _handle;
};

} // namespace Quill::Internal
