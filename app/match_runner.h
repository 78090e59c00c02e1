#pragma once
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/i_match_result_handler.h"

namespace Runtime {
class GameLoop;
class Scene;
} // namespace Runtime

namespace Karvo::Studio {
class MatchReplayer;
} // namespace Karvo::Studio

namespace Karvo::App {

/// Plays the match asked for on the command line: once start-up has reached the start menu it
/// sets the match selection and loads the match scene (with the autopilot when asked), prints
/// the result line on stdout and, headless, quits with it: at once, or with the autopilot once
/// it has answered the result popups and left the match. The saved level and player records are
/// put back as they were. Main thread only.
class MatchRunner : public Match::IMatchResultHandler {
public:
    /// Exit codes of a match run.
    static constexpr int kWon = 0;
    static constexpr int kLost = 3;
    static constexpr int kTimeout = 4;
    /// A replay that cannot be played, or did not end as recorded.
    static constexpr int kCannotReplay = 1;
    static constexpr int kReplayDiffers = 5;

    /// Listens to the engine's scene loads for as long as it lives. With `replayer` the match is
    /// the recorded one (options.replay).
    MatchRunner(Runtime::GameLoop& engine, const Options& options, Studio::MatchReplayer* replayer = nullptr);
    ~MatchRunner() override;
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    /// Call when the loop ends: a match still running ends as a timeout. Returns the exit code.
    int Finish();

    void OnMatchResult(const Match::MatchResult& result) override;

private:
    void OnSceneLoaded(Runtime::Scene& scene);
    void StartMatch();

    Runtime::GameLoop* _engine;
    Options _options;
    Studio::MatchReplayer* _replayer;
    bool _replayFailed = false;
    int _sceneLoadedListener = 0;
    bool _started = false;
    bool _autopilotAdded = false;
    std::optional<Match::MatchResult> _result;
    /// The saved records as they were before the command line chose the match.
    std::optional<Manager::LevelManager::Data> _savedChoices;
    std::optional<Manager::DataManager::Data> _savedPlayer;
};

} // namespace Karvo::App
