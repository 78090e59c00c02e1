/*
 * Runs the home screen on services that Awake looks up. Each one may be missing, and each use is
 * guarded, so a missing service drops only what depends on it. Start subscribes to ShowShop and
 * may open the rate prompt. The click handlers play a tap and report the click before they open a
 * popup or load a scene, and OnDestroy saves before it unsubscribes.
 */
#include "game/ui/start_menu.h"

#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/ui/popup_base.h"
#include "game/ui/popup_rate.h"
#include "game/ui/popup_setting.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/scene_loader.h"
#include "game/ui/vesus_scene.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;
using Manager::AudioManager;
using Manager::FirebaseManager;
using Manager::ServiceLocator;

void StartMenu::Awake() {
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        dataManager = ServiceLocator::GetService<Manager::DataManager>();
    }
    if (ServiceLocator::ServiceAvailable<Engine::Manager::EventManager>()) {
        _events = ServiceLocator::GetService<Engine::Manager::EventManager>();
    }
}

void StartMenu::Start() {
    if (audioManager) {
        audioManager->PlayMusic(AudioManager::MenuScene);
    }
    if (_events) {
        _events->AddListener(MyEventID::ShowShop, *this, &StartMenu::OnShowShop);
    }
    PopupBase<>::PreloadPopups();
    // The test is for session 2 exactly: in session 1 or 3 nothing is asked here, and a record
    // already marked as rated is not asked in session 2 either.
    if (dataManager && dataManager->data.session == 2 && !dataManager->data.isRated) {
        if (PopupRate* rate = PopupRate::GetInstance()) {
            rate->Show({});
        }
    }
    GrantFirstRunBonus();
}

// The FTUE mark in the saved record makes this a one-time step. It is set and saved before the
// report, so the next start of this screen returns at the first check. Without a data manager
// there is nowhere to keep the mark, and nothing is reported.
void StartMenu::GrantFirstRunBonus() {
    if (!dataManager || dataManager->data.FTUE) {
        return;
    }
    dataManager->data.FTUE = true;
    dataManager->Save();
    // The coins themselves are a new record's starting balance; this only reports them.
    FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::scene_home, FirebaseManager::sink_type::sink_free,
                                           1, FirebaseManager::source_type::source_coins, 1000, "FTUE", 0);
}

void StartMenu::OnDestroy() {
    // With either manager unregistered the save is skipped, but the listener below is still
    // removed.
    if (ServiceLocator::ServiceAvailable<Manager::DataManager>() &&
        ServiceLocator::ServiceAvailable<Manager::LevelManager>()) {
        ServiceLocator::SaveGame();
    }
    if (_events) {
        _events->RemoveListener(MyEventID::ShowShop, *this, &StartMenu::OnShowShop);
    }
}

void StartMenu::OnShowShop() {
    if (PopupShop* shop = PopupShop::GetInstance()) {
        shop->Show({});
    }
}

void StartMenu::OnSettingClicked() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::scene_home, "button_setting", 0);
    if (PopupSetting* setting = PopupSetting::GetInstance()) {
        // Both switches are set before Show, so the popup opens already in the form this screen
        // wants.
        setting->EnableButtons(false);
        setting->SetShowInterstitial(false);
        setting->Show({});
    }
}

void StartMenu::OnCampaignClicked() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::scene_home, "button_campaign", 0);
    if (PopupShopBooster* shop = PopupShopBooster::GetInstance()) {
        shop->EnableButtonClose(false);
        shop->EnableButtonsLevel(true);
        shop->Show({});
    }
}

void StartMenu::OnVesusClicked() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::scene_home, "button_vesus", 0);
    SceneLoader::Load(VesusScene::kSceneName);
}

void StartMenu::PlaySoundTap() {
    if (audioManager) {
        audioManager->PlaySound(AudioManager::Tap);
    }
}

} // namespace Karvo::UI
