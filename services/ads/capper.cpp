#include "services/ads/capper.h"

#include "services/ads/ads_time.h"
#include "services/task_extensions.h"

namespace Quill::Internal {

void Capper::Cap() {
    _capped = true;
    // Held weakly: a capper that is gone has nothing left to free.
    TaskExtensions::Forget(Release(shared_from_this(), AdsTime::ToMilliseconds(_interval)));
}

Task<void> Capper::Release(std::weak_ptr<Capper> capper, int milliseconds) {
    co_await Delay(milliseconds);
    if (const auto self = capper.lock()) {
        self->_capped = false;
    }
}

} // namespace Quill::Internal
