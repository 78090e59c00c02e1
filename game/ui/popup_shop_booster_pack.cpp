/*
 * Sells one kind of potion in two ways that meet in AddOneQuantity, which raises the count, saves
 * it, refreshes the label and tells listeners. The coin path grants the potion as soon as the
 * payment succeeds, while the video path grants it from the reward callback. Awake has to run
 * before the other methods, since it fetches the services they share. Analytics are sent after the
 * grant on both paths.
 */
#include "game/ui/popup_shop_booster_pack.h"

#include <cstdint>
#include <string>

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/service_locator.h"
#include "game/match/booster_controller.h"
#include "game/match/event_manager.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_confirm.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Controller::BoosterController;
using Engine::Manager::MyEventID;
using Manager::FirebaseManager;
using Manager::ServiceLocator;

void PopupShopBoosterPack::Awake() {
    // A service that is not registered leaves its pointer null, and the methods below test
    // dataManager and mgEvent for that.
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        dataManager = ServiceLocator::GetService<Manager::DataManager>();
    }
    if (ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>()) {
        mgEvent = ServiceLocator::GetService<Engine::Manager::EventManager>();
    }
    mgAd = NoAds::OrRegistered();
}

// Runs on every enable, so a count that changed while the offer was disabled is read again.
void PopupShopBoosterPack::OnEnable() { ConfigUi(); }

void PopupShopBoosterPack::ConfigUi() {
    if (Runtime::Text* cost = _txtCost.get()) {
        cost->text = std::to_string(_cost);
    }
    if (Runtime::Text* quantity = _quantity.get()) {
        // With no data manager there is no saved count to read, so the label shows 0.
        quantity->text = std::to_string(dataManager ? BoosterController::GetBoosterFromType(type) : 0);
    }
}

void PopupShopBoosterPack::OnButtonBuyByCoin() {
    // The payment comes first and decides the rest: if it is refused, no potion is given and no
    // purchase is tracked. A missing data manager takes the same branch, because the test stops
    // before SpendCoin.
    if (!dataManager || !dataManager->SpendCoin(_cost)) {
        PopupConfirm::ShowOutOfCoin(mgEvent);
        return;
    }
    AddOneQuantity();
    FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_booster, FirebaseManager::sink_type::sink_coins,
                                           _cost, FirebaseManager::source_type::source_booster, 1,
                                           "buy_booster_by_hard_currency", 0);
    FirebaseManager::TrackBooster(FirebaseManager::category::dialog_booster, _boosterName,
                                  FirebaseManager::booster_result::booster_buy);
}

void PopupShopBoosterPack::OnButtonBuyByRewardedAd() {
    // The video can outlast this component, so the callback holds a Ref instead of a bare `this`
    // and looks the component up again when the reward arrives.
    const Runtime::Ref<PopupShopBoosterPack> self(this);
    mgAd->ShowVideoReward(
        "dialog_booster",
        [self] {
            PopupShopBoosterPack* pack = self.get();
            if (pack == nullptr) {
                return;
            }
            pack->AddOneQuantity();
            FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_booster,
                                                   FirebaseManager::sink_type::sink_rewarded_ad, 1,
                                                   FirebaseManager::source_type::source_booster, 1,
                                                   "buy_booster_by_rewarded_ad", 0);
            FirebaseManager::TrackBooster(FirebaseManager::category::dialog_booster, pack->_boosterName,
                                          FirebaseManager::booster_result::booster_rewarded_ad);
        },
        {}, 0);
}

void PopupShopBoosterPack::AddOneQuantity() {
    if (!dataManager) {
        return;
    }
    // Read, raised and written back through the controller for this offer's `type`: a count of 3
    // becomes 4, and 2147483647 stays as it is.
    const std::int32_t count = BoosterController::GetBoosterFromType(type);
    // A count already at the top stays there rather than wrapping negative.
    BoosterController::SetBoosterFromType(type, count < INT32_MAX ? count + 1 : count);
    // The save comes before the events, so listeners run after the new count has been stored.
    dataManager->Save();
    if (Runtime::Text* quantity = _quantity.get()) {
        quantity->text = std::to_string(BoosterController::GetBoosterFromType(type));
    }
    if (mgEvent) {
        // Both events go out on either path, so UpdateCoin is also sent after a video, where no
        // coins were spent here.
        mgEvent->DispatcherListener(MyEventID::UpdateCoin);
        mgEvent->DispatcherListener(MyEventID::UpdateBoosterQuantity);
    }
}

} // namespace Karvo::UI
