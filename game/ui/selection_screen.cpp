/*
 * Runs the screen where both sides' weapons and the health bar are chosen before a match. Choices
 * go into the level manager's data as they are made and the labels are refreshed from them; the
 * save follows when the screen is destroyed. Weapon changes all pass through ShowWeapon, which
 * keeps the stored type, the list and the name in step. Go plays an interstitial first and starts
 * the match from its closed callback, while Home and the GoHome event share one handler.
 */
#include "game/ui/selection_screen.h"

#include "game/entities/weapon.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_setting.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "game/ui/weapon_list.h"
#include "runtime/ui/text.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;
using Manager::ServiceLocator;

namespace {

// Gives null for a service that is not registered, which is why the methods below test their
// managers before use.
template <class T>
std::shared_ptr<T> Service() {
    return ServiceLocator::ServiceAvailable<T>() ? ServiceLocator::GetService<T>() : nullptr;
}

} // namespace

void SelectionScreen::Awake() {
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
    dataManager = Service<Manager::DataManager>();
    levelManager = Service<Manager::LevelManager>();
    events = Service<Engine::Manager::EventManager>();
}

void SelectionScreen::Start() {
    if (events) {
        // OnDestroy must remove this listener with the same event, object and method, or the event
        // manager would keep a handler for a destroyed screen.
        events->AddListener(MyEventID::GoHome, *this, &SelectionScreen::OnGoHome);
    }
    ShowHealthBar();
}

void SelectionScreen::OnDestroy() {
    // Both services are checked first, so no save is attempted when either is already
    // unregistered.
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>() &&
        ServiceLocator::ServiceAvailable<Manager::LevelManager>()) {
        ServiceLocator::SaveGame();
    }
    if (events) {
        events->RemoveListener(MyEventID::GoHome, *this, &SelectionScreen::OnGoHome);
    }
}

void SelectionScreen::ApplyPlayerWeapon(std::int32_t type) { ShowWeapon(0, type); }

void SelectionScreen::ApplyEnemyWeapon(std::int32_t type) { ShowWeapon(1, type); }

// Side 0 is the player and side 1 the enemy, in `weapons`, `weaponList` and `weaponName` alike.
// The choice is recorded even when the list or the label is absent.
void SelectionScreen::ShowWeapon(std::size_t side, std::int32_t type) {
    weapons[side] = type;
    if (levelManager) {
        (side == 0 ? levelManager->data.playerWeapon : levelManager->data.enemyWeapon) = type;
    }
    if (WeaponList* list = weaponList[side].get()) {
        list->Show(type);
    }
    if (Runtime::Text* name = weaponName[side].get()) {
        name->text = Engine::Entities::Weapon::GetFullName(static_cast<Engine::Entities::WeaponType>(type));
    }
}

void SelectionScreen::StepWeapon(int player, std::int32_t delta) {
    PlaySound(Manager::AudioManager::Tap);
    // The sign of `delta` picks the name: -1 is tracked as the left button, 1 as the right.
    Track(delta < 0 ? "button_left_select_weapon" : "button_right_select_weapon");
    // Only 1 means the enemy; any other value steps the player's weapon.
    const std::size_t side = player == 1 ? 1 : 0;
    const WeaponList* list = weaponList[side].get();
    // The step starts from the type recorded for this side and is given the list's length, or 0
    // when there is no list.
    const std::int32_t next = WeaponList::Step(weapons[side], delta, list != nullptr ? list->Count() : 0);
    if (side == 1) {
        ApplyEnemyWeapon(next);
    } else {
        ApplyPlayerWeapon(next);
    }
}

void SelectionScreen::OnToggleHealthBar() {
    PlaySound(Manager::AudioManager::Tap);
    Track("button_health_bar");
    if (levelManager) {
        levelManager->data.healthBarOn = !levelManager->data.healthBarOn;
    }
    // The label is redrawn from the stored flag, so it shows what was recorded; without a level
    // manager it is left alone.
    ShowHealthBar();
}

void SelectionScreen::ShowHealthBar() {
    if (Runtime::Text* text = healthbar.get(); text != nullptr && levelManager) {
        text->text = HealthBarText(levelManager->data.healthBarOn);
    }
}

void SelectionScreen::OnSettingClick() {
    PlaySound(Manager::AudioManager::Tap);
    Track("button_setting");
    if (PopupSetting* setting = PopupSetting::GetInstance()) {
        // The popup is set up before Show, so it opens with these options already in place.
        setting->EnableButtons(true);
        setting->SetShowInterstitial(false);
        setting->Show({});
    }
}

void SelectionScreen::OnHomeClick() {
    PlaySound(Manager::AudioManager::Tap);
    Track("button_home");
    OnGoHome();
}

void SelectionScreen::OnGoHome() { SceneLoader::Load(StartMenu::kSceneName); }

void SelectionScreen::OnGoClick() {
    PlaySound(Manager::AudioManager::Tap);
    Track("button_go");
    // The facade runs the closed action whatever the ad did, so Go always starts the match.
    NoAds::OrRegistered()->ShowInterstitial(
        std::string(Manager::FirebaseManager::Name(Category())),
        [self = Runtime::Ref<SelectionScreen>(this)] {
            // The ad may close after this screen is gone, so the match starts only if the Ref
            // still finds it.
            if (SelectionScreen* screen = self.get()) {
                screen->Play();
            }
        },
        {}, 0);
}

void SelectionScreen::PlaySound(std::int32_t sound) {
    if (audioManager) {
        audioManager->PlaySound(sound);
    }
}

void SelectionScreen::Track(const std::string& buttonName) {
    // Category() also names the interstitial in OnGoClick, so the clicks and the ad are reported
    // under the same name.
    Manager::FirebaseManager::TrackClick(Category(), buttonName, 0);
}

} // namespace Karvo::UI
