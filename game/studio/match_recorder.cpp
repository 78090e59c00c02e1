/*
 * Follows a match through engine events and builds one replay in memory. A match scene about to
 * load starts a fresh replay, seeds the random generator and hooks the pointer batches; each batch
 * then advances the frame counter that stamps inputs and lengths. The result tap closes the last
 * length, writes the file and stops the recording. The optional replay doubles as the recording
 * flag, and Stop is the single way back to idle.
 */
#include "game/studio/match_recorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "game/studio/match_state.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace Karvo::Studio {

namespace fs = std::filesystem;

namespace {

/// "20261225-003012-123": UTC to the millisecond, so names sort by time.
std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Zero-padded fixed widths are what make text order equal time order. tm_year counts from 1900
    // and tm_mon from 0, hence the additions.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

} // namespace

MatchRecorder::MatchRecorder(Runtime::GameLoop& engine, std::string folder)
    : _engine(&engine), _folder(std::move(folder)), _tap([this](const Match::MatchResult& r) { OnResult(r); }) {
    _sceneLoadingListener =
        _engine->scenes().sceneLoading.AddListener([this](const std::string& name) { OnSceneLoading(name); });
}

// The engine must outlive the recorder, because both the batch hook and the scene listener are
// removed from it here.
MatchRecorder::~MatchRecorder() {
    Stop();
    _engine->scenes().sceneLoading.RemoveListener(_sceneLoadingListener);
}

// May be called when nothing is being recorded: a zero hook id means no hook is installed, and
// resetting an empty replay does nothing.
void MatchRecorder::Stop() {
    _tap.Detach();
    if (_batchHook != 0) {
        _engine->eventSystem().RemoveBatchHook(_batchHook);
        _batchHook = 0;
    }
    _replay.reset();
}

void MatchRecorder::OnSceneLoading(const std::string& name) {
    // A match left without a result (home from its settings) is not kept.
    Stop();
    if (!MatchState::IsMatchScene(name)) {
        return;
    }
    _replay.emplace();
    // The match gets a seed of its own, so a replay need not repeat what came before it.
    _replay->seed = Runtime::Random::Bits64();
    Runtime::Random::Seed(_replay->seed);
    _replay->clock = _engine->clockState();
    _replay->start = MatchState::Capture();
    _frame = 0;
    // The cached target index points into the previous replay's target list, so it must not
    // survive into a new one.
    _lastTarget.Reset();
    _batchHook = _engine->eventSystem().AddBatchHook([this](std::deque<Runtime::PointerInput>& b) { OnBatch(b); });
    _tap.Attach();
}

void MatchRecorder::OnBatch(const std::deque<Runtime::PointerInput>& batch) {
    if (!_replay) {
        return;
    }
    // The frame before this one has run: its length is known now.
    if (_frame > 0) {
        const double seconds = _engine->clock().frameSeconds;
        // Only changes of length are stored, under the first frame that has the new one. With
        // frames 0 to 99 at 1/60 s and frame 100 at 1/30 s, the batch of frame 1 adds {0, 1/60}
        // and the batch of frame 101 adds {100, 1/30}.
        if (_replay->lengths.empty() || _replay->lengths.back().seconds != seconds) {
            _replay->lengths.push_back({_frame - 1, seconds});
        }
    }
    for (const Runtime::PointerInput& input : batch) {
        MatchReplay::Input kept{_frame, input.kind, input.pointerId, input.position, -1};
        if (Runtime::GameObject* target = input.target.get()) {
            // A joystick's pointer presses the same object frame after frame: its path is found once.
            if (target != _lastTarget.get()) {
                _lastTarget = Runtime::Ref<Runtime::GameObject>(*target);
                _lastTargetIndex = _replay->TargetIndex(MatchReplay::PathOf(*target));
            }
            kept.target = _lastTargetIndex;
        }
        _replay->inputs.push_back(kept);
    }
    // Advanced after the inputs are stamped, so from here to the next batch the running frame is
    // _frame - 1 and _frame is also the count of frames.
    ++_frame;
}

void MatchRecorder::OnResult(const Match::MatchResult& result) {
    if (!_replay) {
        return;
    }
    // The result falls in the frame the last batch began (or after the loop, for a cut-short run).
    const double seconds = _engine->clock().frameSeconds;
    if (_frame > 0 && (_replay->lengths.empty() || _replay->lengths.back().seconds != seconds)) {
        _replay->lengths.push_back({_frame - 1, seconds});
    }
    // The file must be written before Stop, which discards the replay.
    Write(result);
    Stop();
}

void MatchRecorder::Write(const Match::MatchResult& result) {
    _replay->frames = _frame;
    _replay->result = result.Line();
    _replay->fighters = MatchState::Fighters(*_engine);
    // The error code is not examined here; a folder that could not be made shows up as a failed
    // file write below.
    std::error_code code;
    fs::create_directories(_folder, code);
    const std::string mode = result.mode == Manager::LevelManager::GameMode::Campaign ? "level" : "versus";
    const std::string path =
        (fs::path(_folder) / (Stamp() + "-" + mode + std::to_string(result.number) + kExtension)).string();
    std::string error;
    if (!_replay->Write(path, error)) {
        Runtime::Log::Warning("The match's replay was not saved: " + error);
        return;
    }
    _lastWritten = path;
    Runtime::Log::Info("Replay saved: " + path);
    KeepNewest();
}

void MatchRecorder::KeepNewest() const {
    std::vector<fs::path> replays;
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(_folder, code)) {
        if (entry.is_regular_file(code) && entry.path().extension() == kExtension) {
            replays.push_back(entry.path());
        }
    }
    if (replays.size() <= static_cast<std::size_t>(kKept)) {
        return;
    }
    // Names begin with the time stamp, so the oldest come first. With 23 files and kKept at 20,
    // indices 0 to 2 are removed.
    std::sort(replays.begin(), replays.end());
    for (std::size_t i = 0; i + kKept < replays.size(); ++i) {
        fs::remove(replays[i], code);
    }
}

} // namespace Karvo::Studio
