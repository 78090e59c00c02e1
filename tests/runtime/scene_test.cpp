/*
 * Checks the life of game objects: how scenes load and replace one another, how destruction
 * spreads, how lookup by type treats inactive objects, and when components wake. Scenes are
 * registered under a name with a callback that fills them, then loaded at once or at the end of a
 * frame. Destruction is observed through counters that the tests own and their components raise.
 * Running a frame is what makes the deferred work happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::Component;
using Runtime::GameObject;

// Adds one to a counter owned by the test when it is destroyed; with a null pointer it counts
// nothing. The counter must outlive the component, as OnDestroy writes through the raw pointer.
struct Marker : Component {
    explicit Marker(int* destroyed = nullptr) : _destroyed(destroyed) {}
    void OnDestroy() override {
        if (_destroyed) {
            ++*_destroyed;
        }
    }
    int* _destroyed;
};
struct Controller : Component {};

TEST_F(EngineTest, SceneLoadDestroysTheOldSceneButNotSurvivors) {
    int destroyed = 0;
    engine->scenes().Register("First", [&](Runtime::Scene& scene) {
        scene.CreateGameObject("A").AddComponent<Marker>(&destroyed);
        auto& child = scene.CreateGameObject("B");
        // This marker sits on a child of B, so the expected count of two also covers an object
        // below the top level.
        scene.CreateGameObject("C", &child.transform()).AddComponent<Marker>(&destroyed);
    });
    engine->scenes().Register("Second", [](Runtime::Scene& scene) { scene.CreateGameObject("Main").AddComponent<Controller>(); });
    engine->scenes().LoadScene("First");
    auto& survivor = GameObject::Create("Survivor");
    survivor.AddComponent<Marker>(); // counts nothing: it is destroyed after this test body returns
    engine->scenes().DontDestroyOnLoad(survivor);
    Runtime::Ref<GameObject> survivorRef(survivor);

    auto operation = engine->scenes().LoadSceneAsync("Second");
    EXPECT_FALSE(operation->isDone()) << "the load happens at the end of the frame";
    engine->RunFrame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->error().empty());
    EXPECT_EQ(destroyed, 2) << "both markers of the old scene ran OnDestroy";
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(engine->scenes().activeScene().name(), "Second");
    EXPECT_NE(engine->scenes().FindObjectOfType<Controller>(), nullptr);
    // The old markers are gone, so the search finds the survivor's, though the active scene is now
    // Second.
    EXPECT_EQ(engine->scenes().FindObjectOfType<Marker>(), survivorRef->GetComponent<Marker>());
}

TEST_F(EngineTest, UnknownSceneCompletesWithAnErrorAndKeepsTheCurrentOne) {
    engine->scenes().Register("Only", [](Runtime::Scene& scene) { scene.CreateGameObject("Main"); });
    engine->scenes().LoadScene("Only");
    auto operation = engine->scenes().LoadSceneAsync("Missing");
    // An unknown name fails during the call, before a frame has run; the frame below shows that no
    // load was left waiting.
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->error().empty());
    engine->RunFrame();
    EXPECT_EQ(engine->scenes().activeScene().name(), "Only");
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Missing"));
}

TEST_F(EngineTest, EveryLoadedSceneIsAnnouncedOnceBuiltAndUnknownOnesAreNot) {
    for (const char* name : {"First", "Second"}) {
        engine->scenes().Register(name, [](Runtime::Scene& scene) { scene.CreateGameObject("Main").AddComponent<Controller>(); });
    }
    std::vector<std::string> announced;
    const int id = engine->scenes().sceneLoaded.AddListener([&](Runtime::Scene& scene) {
        EXPECT_EQ(&scene, &engine->scenes().activeScene());
        EXPECT_NE(scene.FindObjectOfType<Controller>(), nullptr) << "the scene is built when it is announced";
        announced.push_back(scene.name());
    });
    engine->scenes().LoadScene("First");
    engine->scenes().LoadSceneAsync("Second");
    EXPECT_EQ(announced, std::vector<std::string>{"First"}) << "an asynchronous load is announced when it happens";
    engine->RunFrame();
    engine->scenes().LoadSceneAsync("Missing");
    engine->RunFrame();
    EXPECT_EQ(announced, (std::vector<std::string>{"First", "Second"}));
    // The listener captures locals by reference, so it must go before they do.
    engine->scenes().sceneLoaded.RemoveListener(id);
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    auto& object = GameObject::Create("Hidden");
    object.AddComponent<Controller>();
    object.SetActive(false);
    EXPECT_EQ(engine->scenes().FindObjectOfType<Controller>(), nullptr);
    EXPECT_NE(engine->scenes().FindObjectOfType<Controller>(true), nullptr);
}

TEST_F(EngineTest, DestroyingAParentTakesItsChildrenAndOnDestroyMayDestroyMore) {
    int destroyed = 0;
    // Destroys another object from inside OnDestroy. The reference is read through get() and
    // checked for null, in case it was left empty or the object is already gone.
    struct Chain : Component {
        Runtime::Ref<GameObject> next;
        void OnDestroy() override {
            if (GameObject* n = next.get()) {
                Runtime::Destroy(*n);
            }
        }
    };
    auto& parent = GameObject::Create("Parent");
    GameObject::Create("Child", &parent.transform()).AddComponent<Marker>(&destroyed);
    auto& other = GameObject::Create("Other");
    other.AddComponent<Marker>(&destroyed);
    parent.AddComponent<Chain>().next = &other;

    // One frame clears all of it: Parent takes Child along, and Parent's Chain destroys Other,
    // giving two counted markers and an empty scene.
    Runtime::Destroy(parent);
    engine->RunFrame();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(engine->scenes().activeScene().objectCount(), 0U);
}

TEST_F(EngineTest, TransformHierarchyKeepsWorldPoseOnReparent) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10.0F, 5.0F});
    parent.transform().SetRotation(90.0F);
    auto& child = GameObject::Create("Child");
    child.transform().SetPosition({10.0F, 7.0F});
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(child.transform().position().x, 10.0F, 1e-4F);
    EXPECT_NEAR(child.transform().position().y, 7.0F, 1e-4F);
    // (0, 2) in the world is (2, 0) in a parent turned by 90 degrees.
    EXPECT_NEAR(child.transform().localPosition().x, 2.0F, 1e-4F);
    EXPECT_NEAR(child.transform().localPosition().y, 0.0F, 1e-4F);
    // By hand: (3, -1) turned by 90 degrees is (1, 3), plus the parent's (10, 5) is (11, 8); the
    // inverse must undo both steps.
    const Runtime::Vector2 back = parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3.0F, -1.0F}));
    EXPECT_NEAR(back.x, 3.0F, 1e-4F);
    EXPECT_NEAR(back.y, -1.0F, 1e-4F);
}

} // namespace

namespace {

/// Records what its Awake saw of a field a template fills.
struct Tuned : Component {
    int speed = 0;
    // -1 means Awake hasn't run; it differs from the default speed of 0, so the two cases can be
    // told apart.
    int speedAtAwake = -1;
    bool onObjectAtAwake = false;
    void Awake() override {
        speedAtAwake = speed;
        onObjectAtAwake = gameObject().GetComponent<Tuned>() == this;
    }
};

TEST_F(EngineTest, AddComponentWithAFillSetsTheFieldsBeforeAwake) {
    GameObject& active = GameObject::Create("Active");
    bool onObjectWhileFilling = false;
    // The fill runs after the component is attached to its object and before Awake, so it can
    // already use gameObject().
    auto& now = active.AddComponent<Tuned>([&](Tuned& t) {
        t.speed = 7;
        onObjectWhileFilling = &t.gameObject() == &active;
    });
    EXPECT_TRUE(onObjectWhileFilling);
    EXPECT_EQ(now.speedAtAwake, 7) << "Awake ran after the fill";
    EXPECT_TRUE(now.onObjectAtAwake);

    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    // Awake waits for the activation below and then sees the 3 set by the fill.
    auto& later = hidden.AddComponent<Tuned>([](Tuned& t) { t.speed = 3; });
    EXPECT_EQ(later.speedAtAwake, -1) << "no Awake on an inactive object";
    hidden.SetActive(true);
    EXPECT_EQ(later.speedAtAwake, 3);

    auto& plain = GameObject::Create("Plain").AddComponent<Tuned>();
    EXPECT_EQ(plain.speedAtAwake, 0) << "without a fill Awake sees the defaults";
}

} // namespace
