#include "game/ui/popup_game_over.h"

#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"

namespace Karvo::UI {

using Manager::LevelManager;

void PopupGameOver::OnShown() {
    const bool vesus = LevelManager::currentMode == LevelManager::GameMode::Vesus;
    mgAd->ShowInterstitial(vesus ? "scene_vesus" : "scene_campaign", {}, {}, 0);
}

void PopupGameOver::OnButtonReplayPressed() { CloseAndSend(Engine::Manager::MyEventID::Replay); }

void PopupGameOver::OnBtnHomePressed() { CloseAndSend(Engine::Manager::MyEventID::GoHome); }

void PopupGameOver::CloseAndSend(Engine::Manager::MyEventID id) {
    PlaySoundTap();
    // The bus may outlive this popup's scene: keep it for the send.
    const auto events = mgEvent;
    Hide();
    if (events) {
        events->DispatcherListener(id);
    }
}

} // namespace Karvo::UI
