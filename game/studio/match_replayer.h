#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/studio/match_replay.h"
#include "game/studio/result_tap.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameLoop;
class GameObject;
} // namespace Runtime

namespace Karvo::Studio {

/// Plays a recorded match back: Select puts the recorded selection and records in place; when
/// the match scene is about to be built it sets the recorded seed, clocks and steering flag;
/// each frame it lasts as long as the recorded one and delivers the recorded pointer input in
/// place of the live input (the autopilot's and the devices' too), so the match runs as it ran.
/// A recording that ran out without a result (a timeout, a cut-short run) ends the match as a
/// timeout at the same frame. At the result it prints whether the result line and the fighters'
/// positions are the recorded ones. Main thread.
class MatchReplayer {
public:
    MatchReplayer(Runtime::GameLoop& engine, MatchReplay replay);
    ~MatchReplayer();
    MatchReplayer(const MatchReplayer&) = delete;
    MatchReplayer& operator=(const MatchReplayer&) = delete;

    /// Puts the recorded match selection and records in place; the scene to load, or null with
    /// `error` set.
    const char* Select(std::string& error);
    /// Whether the match ended as recorded (false before it ended).
    bool matched() const { return _matched; }
    const MatchReplay& replay() const { return _replay; }

private:
    void OnSceneLoading(const std::string& name);
    void OnBatch(std::deque<Runtime::PointerInput>& batch);
    void OnResult(const Match::MatchResult& result);
    void Stop();

    Runtime::GameLoop* _engine;
    MatchReplay _replay;
    ResultTap _tap;
    int _sceneLoadingListener = 0;
    int _batchHook = 0;
    bool _started = false;
    bool _ended = false;
    bool _matched = false;
    long _frame = 0;
    std::size_t _nextInput = 0;
    /// The recorded targets' objects in this match, by index.
    std::vector<Runtime::Ref<Runtime::GameObject>> _targets;
};

} // namespace Karvo::Studio
