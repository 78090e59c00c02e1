/*
 * Stands in for the ads service so that callers can use one without a null check.
 */
#include "game/ui/no_ads.h"

#include <utility>

#include "game/manager/service_locator.h"
#include "game/ui/popup_confirm.h"

namespace Karvo::UI {

std::shared_ptr<Manager::IGameAds> NoAds::OrRegistered() {
    // Checked on every call, so a facade registered later is found by the next call, while a
    // pointer fetched earlier still leads to the shared NoAds.
    if (Manager::ServiceLocator::ServiceAvailable<Manager::IGameAds>()) {
        return Manager::ServiceLocator::GetService<Manager::IGameAds>();
    }
    static const auto none = std::make_shared<NoAds>();
    return none;
}

void NoAds::ShowInterstitial(const std::string&, std::function<void()> closed, std::function<void()>, std::int32_t) {
    if (closed) {
        closed();
    }
}

// The reward callback is never run, so nothing is granted without a video.
void NoAds::ShowVideoReward(const std::string&, std::function<void()>, std::function<void()> error, std::int32_t) {
    PopupConfirm* confirm = PopupConfirm::GetInstance();
    if (confirm == nullptr) {
        return;
    }
    // The OK button shows only with an action to run.
    confirm->Show(kNoAdMessage, {}, {}, error ? std::move(error) : [] {}, true);
}

} // namespace Karvo::UI
