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

namespace Karvo::UI {

/// The controller of a match scene: creates the level view from its template, steps it every
/// frame, hears how the match goes through a SceneCallback, closes it with the result popups and
/// leaves the scene on the game's events. The first end that arrives decides the match (a
/// revive lets it go on); the result is handed once to the registered IMatchResultHandler when
/// it is final. Popups of the scene go under its PopupLayer. Main thread only.
class LevelSceneBase : public Runtime::Component {
public:
    using Outcome = Match::MatchResult::Outcome;

    Runtime::Ref<LevelViewBase> levelView;
    SceneCallback sceneCallback;
    std::shared_ptr<Quill::IAudioManager> audioManager;

    /// Fetches the audio manager.
    void Awake() override;
    /// Music, the level, time scale 1, the popups.
    void Start() override;
    /// Steps the level view, lights the player's pad while its skill is charged, and opens the
    /// settings on Escape or a controller's Start.
    void Update() override;
    /// Saves the game.
    void OnDestroy() override;

    /// Callbacks bound to this controller's end of match (once) and OnUpdateNumEnemies.
    SceneCallback SetupSceneCallback();
    /// The settings button.
    void OnSettingClicked();
    void PlaySoundTap();

    /// The joystick that steers the player's fighter.
    virtual Joystick* PlayerJoystick() const = 0;
    /// Ends the match undecided (the autopilot's time limit, a cut-short run): reports the
    /// timeout and offers the game-over popup's ways out.
    void EndByTimeout();
    /// Game seconds since this scene started.
    double MatchSeconds() const;

protected:
    virtual void OnUpdateNumEnemies(int /*num*/) {}
    /// The match ended: open the popup for it. Called once per decision.
    virtual void OnLevelCompleted(bool isWin) = 0;
    virtual void LoadLevel() = 0;
    /// scene_campaign or scene_vesus: the analytics category of the scene's buttons.
    virtual Manager::FirebaseManager::category SceneCategory() const = 0;
    /// What the result names: the campaign level or the versus map.
    virtual std::int32_t MatchNumber() const = 0;
    virtual Manager::LevelManager::GameMode MatchMode() const = 0;

    /// Creates the level view from `path` under this object and hands it `joysticks`.
    void CreateLevelView(const std::string& path, const std::vector<Joystick*>& joysticks);
    /// Hands the final result to the registered IMatchResultHandler (logged when there is
    /// none); only the first call counts.
    void ReportResult(Outcome outcome);
    /// The match is lost for good: the game-over popup, and the result.
    void ShowGameOver();
    /// The match is won: the result, then the victory popup, whose closing runs `leave`.
    void ShowVictory(std::function<void()> leave);
    /// A revive: the match goes on and may end again; a win that came in meanwhile ends it now.
    void ContinueMatch();
    /// `scene` when the engine has it, else the start menu (a set-up screen not in the build).
    static void LoadSceneOrHome(const std::string& scene, std::function<void()> then = {});
    /// The game's event bus; null before start-up has registered it.
    static std::shared_ptr<Engine::Manager::EventManager> Events();

private:
    /// The level view's end of match: the first decides, later ones wait for a revive.
    void EndMatch(bool isWin);
    /// Escape or a controller's Start went down this frame.
    static bool PauseAsked();

    double _startTime = 0.0;
    bool _decided = false;
    bool _reported = false;
    bool _winWaiting = false;
};

} // namespace Karvo::UI
