#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "game/studio/match_replay.h"
#include "runtime/core/ref.h"
#include "game/studio/result_tap.h"

namespace Runtime {
class GameLoop;
} // namespace Runtime

namespace Karvo::Studio {

/// Records every match the engine plays into a replay file in `folder`: when a match scene is
/// about to be built it draws the match's own seed and notes the clocks and the match state;
/// each frame it keeps the pointer input delivered (screen pointers, and the virtual pointers
/// of keys, pads and the autopilot on the joysticks) and the frame's length; at the result it
/// writes the file (name: UTC time, mode and number) and keeps the newest kKept. A match left
/// without a result is dropped. Costs a few bytes a frame; the only write is at the end.
/// Main thread.
class MatchRecorder {
public:
    static constexpr int kKept = 20;
    static constexpr const char* kExtension = ".replay";

    MatchRecorder(Runtime::GameLoop& engine, std::string folder);
    ~MatchRecorder();
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    /// The file of the last match written, empty before the first.
    const std::string& lastWritten() const { return _lastWritten; }

private:
    void OnSceneLoading(const std::string& name);
    void OnBatch(const std::deque<Runtime::PointerInput>& batch);
    void OnResult(const Match::MatchResult& result);
    void Stop();
    void Write(const Match::MatchResult& result);
    void KeepNewest() const;

    Runtime::GameLoop* _engine;
    std::string _folder;
    ResultTap _tap;
    int _sceneLoadingListener = 0;
    int _batchHook = 0;
    std::optional<MatchReplay> _replay;
    /// Frames of the recorded match seen so far (the next batch is frame `_frame`).
    long _frame = 0;
    Runtime::Ref<Runtime::GameObject> _lastTarget;
    int _lastTargetIndex = -1;
    std::string _lastWritten;
};

} // namespace Karvo::Studio
