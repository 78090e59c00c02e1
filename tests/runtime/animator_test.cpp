/*
 * Checks the animator's state machine and the listener lists of MulticastEvent. For the animator,
 * behaviours write their entries and exits into a shared log, so that the order of states over
 * several frames can be compared at the end. Parameters are only set between frames, and the
 * transitions they allow are taken when the engine runs. The event test adds and removes listeners
 * while the event is being raised and checks who is called, then and afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using Runtime::Animator;

struct Recorder : Runtime::StateMachineBehaviour {
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
    void OnStateEnter(Animator&) override { log->push_back("enter " + name); }
    void OnStateUpdate(Animator&, float t) override { lastTime = t; }
    void OnStateExit(Animator&) override { log->push_back("exit " + name); }
    std::string name;
    // Belongs to the test, which must keep it alive as long as the animator can call this
    // behaviour.
    std::vector<std::string>* log;
    // Negative until the first update, so a state that was never updated can't pass for one at
    // time 0.
    float lastTime = -1.0F;
};

class AnimatorTest : public KarvoTest::EngineTest {};

TEST_F(AnimatorTest, BoolParametersDriveTransitionsAndBehaviours) {
    auto& animator = engine->scenes().activeScene().CreateGameObject("A").AddComponent<Animator>();
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_FALSE(animator.HasParameter("Walk"));

    std::vector<std::string> log;
    animator.AddBehaviour("Idle", std::make_unique<Recorder>("Idle", log));
    // The animator takes ownership, so the returned reference is kept to read the state time
    // later. The cast holds because the object passed in is a Recorder.
    auto& walk = static_cast<Recorder&>(animator.AddBehaviour("Walk", std::make_unique<Recorder>("Walk", log)));
    animator.AddBehaviour("Sit", std::make_unique<Recorder>("Sit", log));
    animator.AddTransition("Idle", "Walk", {{"Walk", true}});
    animator.AddTransition("Walk", "Idle", {{"Walk", false}});
    // An empty source name makes this a transition from any state.
    animator.AddTransition("", "Sit", {{"Sit", true}});
    animator.AddTransition("Sit", "Idle", {{"Sit", false}});

    engine->RunFrame();
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.SetBool("Walk", true);
    EXPECT_TRUE(animator.GetBool("Walk"));
    RunSeconds(0.5);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_NEAR(walk.lastTime, 0.5F, 0.02F) << "state time counts from the entry";

    // Any-state transitions reach every state; the current state's own ones are tried first.
    animator.SetBool("Sit", true);
    // Walk is still true here, so Walk's own transition to Idle does not apply and the any-state
    // one is taken.
    engine->RunFrame();
    EXPECT_EQ(animator.currentState(), "Sit");
    animator.SetBool("Sit", false);
    // Both are cleared before the next frame: Sit leads to Idle, and with Walk false the animator
    // then stays there.
    animator.SetBool("Walk", false);
    RunSeconds(0.1);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Walk", "exit Walk", "enter Sit", "exit Sit",
                                             "enter Idle"}));
}

TEST(MulticastEventTest, PersistentConnectionsSurviveRemoveAllListeners) {
    Runtime::MulticastEvent<int> event;
    std::vector<std::string> calls;
    event.AddPersistentListener([&](int v) { calls.push_back("p" + std::to_string(v)); });
    const int id = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    int removedMidCall = 0;
    int late = 0;
    event.AddListener([&](int) {
        // Removing and adding while raised: this call still sees the original list.
        event.RemoveListener(id);
        late = event.AddListener([&](int v) { calls.push_back("late" + std::to_string(v)); });
        ++removedMidCall;
    });
    // An empty listener is refused with 0, so 0 is never the id of a real one. The check on `late`
    // below relies on that.
    EXPECT_EQ(event.AddListener(nullptr), 0);
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1", "a1"}));
    EXPECT_NE(late, 0);

    event.RemoveAllListeners();
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"p2"}));
    EXPECT_EQ(event.listenerCount(), 0);
    EXPECT_EQ(event.persistentCount(), 1);
    // Still one after the second Invoke: the listener that changed the list was removed with the
    // others.
    EXPECT_EQ(removedMidCall, 1);
}

} // namespace
