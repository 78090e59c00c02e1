/*
 * Runs a versus match on top of the base controller. It has no Revive listener, so a defeat goes
 * straight to the game-over popup, while a win leads through the victory popup to the versus
 * set-up screen, the same place as a replay.
 */
#include "game/ui/level_scene_vesus.h"

#include "game/match/event_manager.h"
#include "game/ui/joystick.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;

void LevelSceneVesus::Start() {
    if (auto events = Events()) {
        events->AddListener(MyEventID::Replay, *this, &LevelSceneVesus::OnReplay);
        events->AddListener(MyEventID::GoHome, *this, &LevelSceneVesus::OnGoHome);
    }
    LevelSceneBase::Start();
}

void LevelSceneVesus::OnDestroy() {
    LevelSceneBase::OnDestroy();
    if (auto events = Events()) {
        events->RemoveListener(MyEventID::Replay, *this, &LevelSceneVesus::OnReplay);
        events->RemoveListener(MyEventID::GoHome, *this, &LevelSceneVesus::OnGoHome);
    }
}

// The order matters to the callee: the left joystick, the one PlayerJoystick returns, comes first.
void LevelSceneVesus::LoadLevel() { CreateLevelView(kLevelPath, {joystickLeft.get(), joystickRight.get()}); }

void LevelSceneVesus::OnLevelCompleted(bool isWin) {
    if (isWin) {
        ShowVictory([] { LoadSceneOrHome(kSelectionScene); });
    } else {
        ShowGameOver();
    }
}

void LevelSceneVesus::OnReplay() { LoadSceneOrHome(kSelectionScene); }

void LevelSceneVesus::OnGoHome() { SceneLoader::Load(StartMenu::kSceneName); }

} // namespace Karvo::UI
