/*
 * Requests an interstitial named after the game mode each time the popup is shown, and turns
 * either button into a click record, a close and one event.
 */
#include "game/ui/popup_game_over.h"

#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"

namespace Karvo::UI {

using Manager::LevelManager;

void PopupGameOver::OnShown() {
    const bool vesus = LevelManager::currentMode == LevelManager::GameMode::Vesus;
    mgAd->ShowInterstitial(vesus ? "scene_vesus" : "scene_campaign", {}, {}, 0);
}

void PopupGameOver::OnButtonReplayPressed() { CloseAndSend(Engine::Manager::MyEventID::Replay, "button_replay"); }

void PopupGameOver::OnBtnHomePressed() { CloseAndSend(Engine::Manager::MyEventID::GoHome, "button_home"); }

void PopupGameOver::CloseAndSend(Engine::Manager::MyEventID id, const char* buttonName) {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::dialog_defeat, buttonName, 0);
    // The bus may outlive this popup's scene: keep it for the send.
    const auto events = mgEvent;
    // Closes before sending, so this popup no longer counts as open when listeners react, for
    // instance by changing the scene.
    Hide();
    if (events) {
        events->DispatcherListener(id);
    }
}

} // namespace Karvo::UI
