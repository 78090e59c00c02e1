/*
 * Drives one match chosen on the command line through callbacks rather than a loop of its own. The
 * scene-loaded listener waits for the start menu, where the saved records are copied, the match is
 * selected, the result handler is registered and the scene is loaded. The result arrives through
 * that handler. Finish, called after the loop while the engine still exists, ends the
 * registration, puts the records back, saves and maps the outcome to an exit code.
 */
#include "app/match_runner.h"

#include <iostream>

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/autopilot.h"
#include "game/studio/match_replayer.h"
#include "game/ui/level_scene_base.h"
#include "game/ui/match_selection.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"

namespace Karvo::App {

using Manager::LevelManager;

MatchRunner::MatchRunner(Runtime::GameLoop& engine, const Options& options, Studio::MatchReplayer* replayer)
    : _engine(&engine), _options(options), _replayer(replayer) {
    // Without a match to play, the runner stays passive: no listener, and Finish returns 0.
    if (_options.match()) {
        _sceneLoadedListener =
            _engine->scenes().sceneLoaded.AddListener([this](Runtime::Scene& scene) { OnSceneLoaded(scene); });
    }
}

MatchRunner::~MatchRunner() { _engine->scenes().sceneLoaded.RemoveListener(_sceneLoadedListener); }

void MatchRunner::OnSceneLoaded(Runtime::Scene& scene) {
    // Start-up ends on the start menu: the match replaces it.
    if (!_started && scene.FindObjectOfType<UI::StartMenu>() != nullptr) {
        _started = true;
        StartMatch();
        return;
    }
    const bool match = scene.FindObjectOfType<UI::LevelSceneBase>() != nullptr;
    // The flag limits the run to one autopilot, added in the first match scene loaded after the
    // start menu.
    if (_started && _options.autopilot && !_autopilotAdded && match) {
        _autopilotAdded = true;
        Runtime::GameObject::Create("Autopilot").AddComponent<Match::Autopilot>();
    }
    // Ends a headless autopilot run: the result is in and the scene just loaded is no longer a
    // match.
    if (_result && !match && _options.headless) {
        _engine->RequestQuit();
    }
}

void MatchRunner::StartMatch() {
    auto levels = Manager::ServiceLocator::GetService<LevelManager>();
    // The match is chosen here, not earned: the saved progress and choices come back afterwards.
    _savedChoices = levels->data;
    _savedPlayer = Manager::ServiceLocator::GetService<Manager::DataManager>()->data;
    const char* scene = nullptr;
    if (_replayer != nullptr) {
        std::string error;
        scene = _replayer->Select(error);
        if (scene == nullptr) {
            Runtime::Log::Error("The replay cannot be played: " + error);
            _replayFailed = true;
            _engine->RequestQuit();
            return;
        }
    } else {
        UI::MatchChoice choice;
        // A campaign level on the command line decides the mode: level 7 alone gives campaign
        // true, level 7 and map 1. Without one, the level falls back to the saved one.
        choice.campaign = _options.campaignLevel.has_value();
        choice.level = _options.campaignLevel.value_or(levels->data.level);
        choice.map = _options.versusMap.value_or(1);
        choice.weapon = _options.weapon;
        choice.enemyWeapon = _options.enemyWeapon;
        choice.player2 = _options.player2;
        scene = UI::SelectMatch(*levels, choice);
    }
    // The pointer has an empty owner, so the locator never deletes this runner and does not keep
    // it alive either. The runner must therefore outlive the registration, which Finish ends.
    Manager::ServiceLocator::AddService<Match::IMatchResultHandler>(
        std::shared_ptr<Match::IMatchResultHandler>(std::shared_ptr<void>{}, this));
    Runtime::Log::Info(std::string("Command line match: loading ") + scene);
    UI::SceneLoader::Load(scene);
}

void MatchRunner::OnMatchResult(const Match::MatchResult& result) {
    _result = result;
    std::cout << result.Line() << std::endl;
    // The autopilot answers the result popups first; the run ends when it has left the match.
    if (_options.headless && !_options.autopilot) {
        _engine->RequestQuit();
    }
}

int MatchRunner::Finish() {
    if (!_options.match()) {
        return 0;
    }
    if (_replayFailed) {
        // Nothing was played: the records were never touched.
        return kCannotReplay;
    }
    // The switch at the end reads _result, so a run cut short needs one. This happens while the
    // handler is still registered, so a scene ended here can report through it.
    if (!_result) {
        if (auto* scene = _engine->scenes().FindObjectOfType<UI::LevelSceneBase>()) {
            scene->EndByTimeout();
        } else {
            Match::MatchResult never;
            never.outcome = Match::MatchResult::Outcome::Timeout;
            never.mode = _options.campaignLevel ? LevelManager::GameMode::Campaign : LevelManager::GameMode::Vesus;
            never.number = _options.campaignLevel.value_or(_options.versusMap.value_or(0));
            OnMatchResult(never);
        }
    }
    Manager::ServiceLocator::RemoveService<Match::IMatchResultHandler>(this);
    // Restoring comes before SaveGame, or the store would keep the records of the chosen match.
    if (_savedChoices && Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        Manager::ServiceLocator::GetService<LevelManager>()->data = *_savedChoices;
    }
    if (_savedPlayer && Manager::ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        Manager::ServiceLocator::GetService<Manager::DataManager>()->data = *_savedPlayer;
    }
    // The match saved what it paid and won as it went: the records go back to the store too.
    Manager::ServiceLocator::SaveGame();
    // A replay that differs outranks its outcome: even a won one returns kReplayDiffers.
    if (_replayer != nullptr && !_replayer->matched()) {
        return kReplayDiffers;
    }
    switch (_result->outcome) {
    case Match::MatchResult::Outcome::Won:
        return kWon;
    case Match::MatchResult::Outcome::Lost:
        return kLost;
    case Match::MatchResult::Outcome::Timeout:
        return kTimeout;
    }
    return kTimeout;
}

} // namespace Karvo::App
