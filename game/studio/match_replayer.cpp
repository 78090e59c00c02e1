/*
 * Replays one recorded match through hooks on the engine. The constructor only listens for scene
 * loads; the first match scene to load restores the seed and clocks, then connects the input hook
 * and the result tap. From there each input batch is one step: OnBatch swaps the live input for
 * the recorded input of `_frame` and moves on. The tap brings the outcome to OnResult, which sets
 * `_matched`. Select has to come before the scene load, since it puts the recorded selection in
 * place.
 */
#include "game/studio/match_replayer.h"

#include <iostream>

#include "game/studio/match_state.h"
#include "game/ui/level_scene_base.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace Karvo::Studio {

// `_targets` takes its size from the member `_replay`, not the moved-from parameter; this works
// because `_replay` is declared before it.
MatchReplayer::MatchReplayer(Runtime::GameLoop& engine, MatchReplay replay)
    : _engine(&engine), _replay(std::move(replay)), _tap([this](const Match::MatchResult& r) { OnResult(r); }),
      _targets(_replay.targets.size()) {
    _sceneLoadingListener =
        _engine->scenes().sceneLoading.AddListener([this](const std::string& name) { OnSceneLoading(name); });
}

// The tap, the batch hook and the scene listener all call back into this object, so each is
// removed before it goes.
MatchReplayer::~MatchReplayer() {
    Stop();
    _engine->scenes().sceneLoading.RemoveListener(_sceneLoadingListener);
}

const char* MatchReplayer::Select(std::string& error) { return MatchState::Apply(_replay.start, error); }

void MatchReplayer::Stop() {
    _tap.Detach();
    // 0 means no hook is held, so Stop can run at a scene change and again in the destructor.
    if (_batchHook != 0) {
        _engine->eventSystem().RemoveBatchHook(_batchHook);
        _batchHook = 0;
    }
}

void MatchReplayer::OnSceneLoading(const std::string& name) {
    // `_started` is never reset: one replayer plays one match, and any later scene load, even of
    // another match scene, ends it.
    if (_started) {
        // The replayed match is over once its scene goes.
        Stop();
        return;
    }
    if (!MatchState::IsMatchScene(name)) {
        return;
    }
    _started = true;
    Runtime::Random::Seed(_replay.seed);
    _engine->RestoreClockState(_replay.clock);
    _batchHook = _engine->eventSystem().AddBatchHook([this](std::deque<Runtime::PointerInput>& b) { OnBatch(b); });
    _tap.Attach();
}

void MatchReplayer::OnBatch(std::deque<Runtime::PointerInput>& batch) {
    // Live input plays no part in a replayed match.
    batch.clear();
    if (_ended) {
        return;
    }
    // `_frame` counts from 0: with `frames` at 3, batches 0, 1 and 2 are replayed and the fourth
    // lands here.
    if (_frame >= _replay.frames) {
        // The recording ran out undecided: it ended as a timeout here.
        if (auto* scene = _engine->scenes().FindObjectOfType<UI::LevelSceneBase>()) {
            scene->EndByTimeout();
        }
        // Set even when no level scene was found, so later batches are only emptied.
        _ended = true;
        return;
    }
    _engine->SetNextFrameSeconds(_replay.FrameSeconds(_frame));
    const Runtime::Scene& scene = _engine->scenes().activeScene();
    // `_nextInput` is a cursor that relies on inputs being in frame order. With inputs at frames
    // 0, 0 and 2, the first batch takes two, the second none, the third one.
    for (; _nextInput < _replay.inputs.size() && _replay.inputs[_nextInput].frame == _frame; ++_nextInput) {
        const MatchReplay::Input& input = _replay.inputs[_nextInput];
        Runtime::PointerInput delivered{input.kind, input.pointerId, input.position, {}};
        if (input.target >= 0) {
            // Found once per object, again only if it went.
            Runtime::Ref<Runtime::GameObject>& target = _targets[static_cast<std::size_t>(input.target)];
            if (!target) {
                if (Runtime::GameObject* found = MatchReplay::Find(scene, _replay.targets[static_cast<std::size_t>(input.target)])) {
                    target = Runtime::Ref<Runtime::GameObject>(*found);
                }
            }
            if (!target) {
                Runtime::Log::Warning("Replay: frame " + std::to_string(_frame) + " aims at an object the match does not have");
                // The loop still advances the cursor, so this input is dropped, not retried on the
                // next frame.
                continue;
            }
            delivered.target = target;
        }
        batch.push_back(std::move(delivered));
    }
    ++_frame;
}

void MatchReplayer::OnResult(const Match::MatchResult& result) {
    _ended = true;
    const std::vector<Runtime::Vector2> fighters = MatchState::Fighters(*_engine);
    // Both must agree; the vectors also differ when the number of fighters does.
    _matched = result.Line() == _replay.result && fighters == _replay.fighters;
    std::cout << "replay: fighters at " << MatchReplay::FightersText(fighters) << '\n';
    if (_matched) {
        std::cout << "replay: the result and the fighters' positions are the recorded ones" << std::endl;
    } else {
        std::cout << "replay: differs from the recording, which ended '" << _replay.result << "' with fighters at "
                  << MatchReplay::FightersText(_replay.fighters) << std::endl;
    }
}

} // namespace Karvo::Studio
