#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::Component;
using Runtime::GameObject;

/// Records every hook it receives into a shared journal.
class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>* out, std::string tag = "") : _out(out), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _out->push_back(_tag + hook); }
    std::vector<std::string>* _out;
    std::string _tag;
};

TEST_F(EngineTest, ComponentHooksRunInFrameOrder) {
    std::vector<std::string> journal;
    auto& object = GameObject::Create("Recorder");
    object.AddComponent<Journal>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));

    journal.clear();
    // 1/60 s frames against 0.02 s steps: the first frame has no fixed step, the second has one.
    engine->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    journal.clear();
    engine->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));

    journal.clear();
    Runtime::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    engine->RunFrame();
    EXPECT_EQ(journal.back(), "OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "OnDisable");
}

TEST_F(EngineTest, AFrameCanBeGivenItsLengthAndTheClocksCanBePutBack) {
    engine->RunFrame();
    const Runtime::ClockState before = engine->clockState();
    engine->SetNextFrameSeconds(0.05);
    engine->RunFrame();
    EXPECT_EQ(engine->clock().frameSeconds, 0.05);
    EXPECT_EQ(engine->clock().unscaledTime, before.unscaledTime + 0.05);
    engine->RunFrame(); // once only
    EXPECT_EQ(engine->clock().frameSeconds, 1.0 / 60.0);

    const Runtime::ClockState later = engine->clockState();
    engine->RestoreClockState(before);
    EXPECT_EQ(engine->clockState(), before);
    // The same frames from the same clocks land on the same clocks, fixed steps included.
    engine->SetNextFrameSeconds(0.05);
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(engine->clockState(), later);
}

/// Overrides Update only, and counts its calls.
class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// The engine learns on the first call that a hook is Component's own empty one and skips it from
// then on; an overridden hook is still called every frame.
TEST_F(EngineTest, AHookAComponentDoesNotOverrideIsSkippedOnceFound) {
    auto& counter = GameObject::Create("Counter").AddComponent<UpdateOnly>();
    EXPECT_TRUE(counter.MayUse(Component::kFixedUpdate)) << "not known before it was reached";
    for (int i = 0; i < 6; ++i) {
        engine->RunFrame();
    }
    EXPECT_EQ(counter.updates, 6);
    EXPECT_TRUE(counter.MayUse(Component::kUpdate));
    EXPECT_FALSE(counter.MayUse(Component::kFixedUpdate));
    EXPECT_FALSE(counter.MayUse(Component::kLateUpdate));
}

// A frame visits only the components that have started and may take the hook, yet in the order
// they joined the scene: one that starts late, is switched off and on, or stops taking the hook
// keeps its place among the others.
TEST_F(EngineTest, PerFrameHooksGoOutInTheOrderComponentsJoinedWheneverTheyStarted) {
    std::vector<std::string> journal;
    auto& late = GameObject::Create("Late");
    late.SetActive(false);
    late.AddComponent<Journal>(&journal, "A");
    late.AddComponent<UpdateOnly>();
    auto& b = GameObject::Create("B").AddComponent<Journal>(&journal, "B");
    auto& c = GameObject::Create("C");
    c.AddComponent<Journal>(&journal, "C");
    const auto updates = [&] {
        journal.clear();
        engine->RunFrame();
        std::string order;
        for (const std::string& entry : journal) {
            if (entry.size() == 7 && entry.substr(1) == "Update") {
                order += entry[0];
            }
        }
        return order;
    };
    EXPECT_EQ(updates(), "BC");
    late.SetActive(true);
    EXPECT_EQ(updates(), "ABC") << "started after the others, joined before them";
    b.SetEnabled(false);
    EXPECT_EQ(updates(), "AC");
    b.SetEnabled(true);
    EXPECT_EQ(updates(), "ABC");
    Runtime::Destroy(c);
    updates();
    EXPECT_EQ(updates(), "AB");
    engine.reset(); // the journal dies with this test
}

TEST_F(EngineTest, FixedStepsFollowTimeScaleAndStopAtZero) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = GameObject::Create("Counter").AddComponent<Counter>();
    RunSeconds(1.0);
    EXPECT_NEAR(counter.steps, 50, 1);

    Runtime::Time::SetTimeScale(0.0F);
    const int before = counter.steps;
    RunSeconds(1.0);
    EXPECT_EQ(counter.steps, before);
    EXPECT_NEAR(engine->clock().unscaledTime, 2.0, 1e-6) << "the unscaled clock runs on";

    Runtime::Time::SetTimeScale(2.0F);
    RunSeconds(1.0);
    EXPECT_NEAR(counter.steps - before, 100, 1);
}

TEST_F(EngineTest, InactiveObjectsAndDisabledComponentsGetNoUpdates) {
    std::vector<std::string> journal;
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform());
    auto& hook = child.AddComponent<Journal>(&journal);
    engine->RunFrame();
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    journal.clear();
    engine->RunFrame();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    hook.SetEnabled(false);
    journal.clear();
    engine->RunFrame();
    EXPECT_TRUE(journal.empty());
    engine.reset(); // the journal dies with this test
}

TEST_F(EngineTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject::Create("Bad").AddComponent<Thrower>();
    auto& counter = GameObject::Create("Good").AddComponent<Counter>();
    engine->RunFrame();
    EXPECT_EQ(counter.updates, 1);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Exception in Update of 'Bad': boom"));
}

TEST_F(EngineTest, RefReadsEmptyAfterDestroyAndThrowsInsteadOfDangling) {
    auto& object = GameObject::Create("Target");
    Runtime::Ref<GameObject> ref(object);
    Runtime::Destroy(object);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    engine->RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW((void)ref->name(), Runtime::MissingReferenceError);
}

} // namespace
