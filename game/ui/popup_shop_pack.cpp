/*
 * Grants a coin pack once its rewarded video pays out, then lets PopupShop animate the gain. A
 * press leads to ShowRewardedOffer, whose reward callback calls Claim; Claim changes the balance
 * first and only then starts the flight. The UpdateCoin event is held back until the flight's
 * completion callback, so the counter changes along with the animation and not ahead of it.
 */
#include "game/ui/popup_shop_pack.h"

#include <string>

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_shop.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;
using Manager::FirebaseManager;
using Manager::ServiceLocator;

void PopupShopPack::Awake() {
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        dataManager = ServiceLocator::GetService<Manager::DataManager>();
    }
    if (ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>()) {
        mgEvent = ServiceLocator::GetService<Engine::Manager::EventManager>();
    }
    mgAd = NoAds::OrRegistered();
}

void PopupShopPack::Start() {
    if (Runtime::Text* text = _txtAmount.get()) {
        text->text = std::to_string(_amount);
    }
}

void PopupShopPack::PlaySoundTap() {
    // The pack has no sound of its own and borrows the shop popup's; with no shop instance the tap
    // is silent.
    if (PopupShop* shop = PopupShop::GetInstance()) {
        shop->PlaySoundTap();
    }
}

void PopupShopPack::OnButtonBuy() {
    PlaySoundTap();
    ShowRewardedOffer();
}

void PopupShopPack::ShowRewardedOffer() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_shop, "button_ads", 0);
    // The pack may be destroyed while the video plays; the Ref lets the callback find that out
    // before touching any member.
    const Runtime::Ref<PopupShopPack> self(this);
    mgAd->ShowVideoReward(
        "dialog_shop",
        [self] {
            PopupShopPack* pack = self.get();
            if (pack == nullptr) {
                return;
            }
            pack->Claim(pack->_amount);
            FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_shop,
                                                   FirebaseManager::sink_type::sink_rewarded_ad, 1,
                                                   FirebaseManager::source_type::source_coins, pack->_amount,
                                                   "get_hard_currency_by_rewarded_ad", 0);
        },
        {}, 0);
}

void PopupShopPack::Claim(std::int32_t coins) {
    // The balance is settled before any animation, so the coins count even if the flight is cut
    // short or never starts.
    if (dataManager) {
        dataManager->AddCoin(coins);
    }
    // The lambda holds its own shared pointer and not `this`: it runs about half a second later
    // (10 coins, 0.05 s apart), when the pack may be gone, and the event manager must still be
    // alive then.
    const auto events = mgEvent;
    const auto announce = [events] {
        if (events) {
            events->DispatcherListener(MyEventID::UpdateCoin);
        }
    };
    PopupShop* shop = PopupShop::GetInstance();
    const Runtime::Button* buy = _btnBuy.get();
    // The flight starts at the buy button, so it needs both that button and a rectangle on its
    // object.
    const Runtime::RectTransform* from = buy != nullptr ? buy->gameObject().GetComponent<Runtime::RectTransform>() : nullptr;
    if (shop == nullptr || from == nullptr) {
        announce(); // nothing to fly: the counters update now
        return;
    }
    shop->EarnCoin(kFlyingCoins, from->WorldPosition(), announce);
}

} // namespace Karvo::UI
