#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/firebase_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/match_result.h"
#include "game/match/scene_callback.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class Joystick;
class LevelViewBase;

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class Button;
class GameObject;
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// The controller of a match scene: creates the level view from its template, steps it every
/// frame, hears how the match goes through a SceneCallback, and leaves the scene on the game's
/// events. Popups of the scene go under its PopupLayer. Main thread only.
class LevelSceneBase : public Runtime::Component {
public:
    using Outcome = Match::MatchResult::Outcome;

    // Scene data.
    /// Shows the interim result ("Victory", "Defeat", "Time up") until the result popups exist.
    Runtime::Ref<Runtime::Text> resultText;
    /// Shown with the result: a tap anywhere leaves the finished match for the start menu.
    Runtime::Ref<Runtime::Button> resultContinue;

    Runtime::Ref<LevelViewBase> levelView;
    SceneCallback sceneCallback;
    std::shared_ptr<Quill::IAudioManager> audioManager;

    /// Fetches the audio manager.
    void Awake() override;
    /// Music, the level, time scale 1.
    void Start() override;
    void Update() override;
    /// Saves the game.
    void OnDestroy() override;

    /// Callbacks bound to this controller's OnLevelCompleted and OnUpdateNumEnemies.
    SceneCallback SetupSceneCallback();
    /// The settings button.
    void OnSettingClicked();
    /// The tap on a shown result: back to the start menu, at normal speed again.
    void OnResultContinue();
    void PlaySoundTap();

    /// The joystick that steers the player's fighter.
    virtual Joystick* PlayerJoystick() const = 0;
    /// Ends the match undecided (the autopilot's time limit).
    void EndByTimeout();
    /// Game seconds since this scene started.
    double MatchSeconds() const;

protected:
    virtual void OnUpdateNumEnemies(int /*num*/) {}
    virtual void OnLevelCompleted(bool isWin) = 0;
    virtual void LoadLevel() = 0;
    /// scene_campaign or scene_vesus: the analytics category of the scene's buttons.
    virtual Manager::FirebaseManager::category SceneCategory() const = 0;
    /// What the result names: the campaign level or the versus map.
    virtual std::int32_t MatchNumber() const = 0;
    virtual Manager::LevelManager::GameMode MatchMode() const = 0;

    /// Creates the level view from `path` under this object and hands it `joysticks`.
    void CreateLevelView(const std::string& path, const std::vector<Joystick*>& joysticks);
    /// Until the result popups exist: freezes the match as a popup would, shows the outcome, reports
    /// a win or loss to analytics as the result popups do, and hands the result to the registered
    /// IMatchResultHandler (logged when there is none).
    void ShowResult(Outcome outcome);
    /// Takes the interim result away and resumes the match (a revive).
    void HideResult();
    /// The game's event bus; null before start-up has registered it.
    static std::shared_ptr<Engine::Manager::EventManager> Events();

private:
    double _startTime = 0.0;
};

} // namespace Karvo::UI
