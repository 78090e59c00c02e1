/*
 * Runs a potion button from press to saved count. Awake looks up the services, Start subscribes to
 * UpdateBoosterQuantity and fills the label, and a click either opens the shop or starts the
 * effect and stores one potion less. The click does not write the label itself: it dispatches the
 * event, and OnUpdateQuantity rereads the stored count.
 */
#include "game/ui/booster_button.h"

#include <string>

#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/booster_controller.h"
#include "game/match/event_manager.h"
#include "game/ui/popup_shop_booster.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Controller::BoosterController;
using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;
using Manager::ServiceLocator;

// Services may be absent: the pointer then stays null, and the other methods test it before use.
void BoosterButton::Awake() {
    if (ServiceLocator::ServiceAvailable<EventManager>()) {
        mgEvent = ServiceLocator::GetService<EventManager>();
    }
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        dataManager = ServiceLocator::GetService<Manager::DataManager>();
    }
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
}

void BoosterButton::Start() {
    if (mgEvent) {
        mgEvent->AddListener(MyEventID::UpdateBoosterQuantity, *this, &BoosterButton::OnUpdateQuantity);
    }
    // The event only tells of later changes, so the first count is read here.
    OnUpdateQuantity();
}

void BoosterButton::OnDestroy() {
    if (mgEvent) {
        mgEvent->RemoveListener(MyEventID::UpdateBoosterQuantity, *this, &BoosterButton::OnUpdateQuantity);
    }
}

// Without a DataManager the count is 0, which sends a click to the shop branch.
void BoosterButton::OnUpdateQuantity() {
    quantity = dataManager ? BoosterController::GetBoosterFromType(type) : 0;
    if (Runtime::Text* text = quantityTxt.get()) {
        text->text = std::to_string(quantity);
    }
}

void BoosterButton::OnButtonClicked() {
    if (audioManager) {
        audioManager->PlaySound(Manager::AudioManager::Tap);
    }
    using Manager::FirebaseManager;
    FirebaseManager::TrackClick(FirebaseManager::category::scene_campaign, "button_" + _boosterName, 0);
    // Decides on the count from the last refresh, not on a fresh read.
    if (quantity <= 0) {
        if (PopupShopBooster* shop = PopupShopBooster::GetInstance()) {
            shop->EnableButtonsLevel(false);
            shop->EnableButtonClose(true);
            shop->Show({});
        }
        return;
    }
    // Leaving here costs nothing: the count has not been touched yet.
    BoosterController* controller = boosterController.get();
    // A potion is spent only on a fighter it can act on.
    if (controller == nullptr || !dataManager || !controller->CanActivate()) {
        return;
    }
    // With 3 left, the effect starts, `quantity` becomes 2, and 2 is stored and then saved.
    controller->ActiveBooster(type, progress);
    quantity -= 1;
    BoosterController::SetBoosterFromType(type, quantity);
    dataManager->Save();
    // Sent after the new count is stored, since listeners reread it; sent earlier, they would show
    // the old one.
    if (mgEvent) {
        mgEvent->DispatcherListener(MyEventID::UpdateBoosterQuantity);
    }
    FirebaseManager::TrackBooster(FirebaseManager::category::scene_campaign, _boosterName,
                                  FirebaseManager::booster_result::booster_used);
}

} // namespace Karvo::UI
