/*
 * Keeps a coin label in step with the saved balance: Awake takes whichever services are
 * registered, Start subscribes and OnDestroy undoes that, and each step skips a service that was
 * not found.
 */
#include "game/ui/shop_bar.h"

#include <string>

#include "game/manager/data_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/ui/popup_shop.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;
using Manager::ServiceLocator;

void ShopBar::Awake() {
    if (ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>()) {
        mgEvent = ServiceLocator::GetService<Engine::Manager::EventManager>();
    }
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        dataManager = ServiceLocator::GetService<Manager::DataManager>();
    }
}

void ShopBar::Start() {
    if (mgEvent) {
        mgEvent->AddListener(MyEventID::UpdateCoin, *this, &ShopBar::UpdateCoin);
    }
    // Drawn once directly, so the label is right before the first UpdateCoin event arrives.
    UpdateCoin();
}

void ShopBar::OnDestroy() {
    if (mgEvent) {
        mgEvent->RemoveListener(MyEventID::UpdateCoin, *this, &ShopBar::UpdateCoin);
    }
}

void ShopBar::UpdateCoin() {
    if (Runtime::Text* text = cointTxt.get(); text != nullptr && dataManager) {
        text->text = std::to_string(dataManager->data.coin);
    }
}

void ShopBar::OnBtnShopClicked() {
    // The popup plays the tap sound itself, so without an instance the tap is silent as well as
    // without effect.
    if (PopupShop* shop = PopupShop::GetInstance()) {
        shop->PlaySoundTap();
        shop->Show({});
    }
}

} // namespace Karvo::UI
