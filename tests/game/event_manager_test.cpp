/*
 * Checks how an EventManager registers, removes and calls listeners, first with plain probes and
 * then with scene components. The listeners write into one shared journal, so the order of its
 * strings is the order of the calls. The tests go from order and identity, through ids and owners
 * that do not match, to changes made while a dispatch is running. The last one adds object
 * lifetime: components subscribe in Start and unsubscribe in OnDestroy, and a scene change decides
 * which of them still hear the bus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/match/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;

/// A plain listener that writes its name into a shared journal.
struct Probe {
    std::string name;
    // Borrowed: the vector must live as long as the probe can be called.
    std::vector<std::string>* journal;
    std::function<void()> during;

    void OnEvent() {
        journal->push_back(name);
        // The hook runs after the name is written, so entries from a nested dispatch land behind
        // this probe's own. An empty std::function throws when called, hence the test.
        if (during) {
            during();
        }
    }
    void OnOther() { journal->push_back(name + ".other"); }
};

TEST(EventManagerTest, ListenersRunInAddOrderAndASameListenerIsOwnerPlusMethod) {
    EventManager bus;
    std::vector<std::string> journal;
    Probe a{"a", &journal, {}};
    Probe b{"b", &journal, {}};
    // b goes in before a, so a bus that called listeners by name would fail the order check.
    bus.AddListener(MyEventID::UpdateCoin, b, &Probe::OnEvent);
    bus.AddListener(MyEventID::UpdateCoin, a, &Probe::OnEvent);
    bus.AddListener(MyEventID::UpdateCoin, a, &Probe::OnOther);
    bus.AddListener(MyEventID::UpdateCoin, b, &Probe::OnEvent);
    bus.DispatcherListener(MyEventID::UpdateCoin);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "a.other", "b"})) << "twice added, twice called";

    journal.clear();
    // One call has to take out two registrations: four entries before it, two after.
    bus.RemoveListener(MyEventID::UpdateCoin, b, &Probe::OnEvent);
    bus.DispatcherListener(MyEventID::UpdateCoin);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other"}))
        << "every registration of b.OnEvent goes; a's listeners (same method, other owner; same owner, other method) stay";

    journal.clear();
    bus.DispatcherListener(MyEventID::Replay);
    EXPECT_TRUE(journal.empty()) << "an event is only for its own id's listeners";
}

TEST(EventManagerTest, UnknownIdsAndStrangersChangeNothing) {
    EventManager bus;
    std::vector<std::string> journal;
    Probe a{"a", &journal, {}};
    Probe stranger{"stranger", &journal, {}};

    bus.DispatcherListener(MyEventID::GoHome);
    bus.RemoveListener(MyEventID::GoHome, a, &Probe::OnEvent);
    EXPECT_FALSE(bus.HasEntry(MyEventID::GoHome)) << "neither dispatch nor remove creates an entry";

    bus.AddListener(MyEventID::Revive, a, &Probe::OnEvent);
    // Each of these two removals matches only half of the key: stranger has the right method but
    // the wrong owner, OnOther the right owner but the wrong method. The registration of a must
    // survive both.
    bus.RemoveListener(MyEventID::Revive, stranger, &Probe::OnEvent);
    bus.RemoveListener(MyEventID::Revive, a, &Probe::OnOther);
    bus.DispatcherListener(MyEventID::Revive);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});

    bus.RemoveListener(MyEventID::Revive, a, &Probe::OnEvent);
    EXPECT_TRUE(bus.HasEntry(MyEventID::Revive)) << "an emptied list keeps its entry";
    EXPECT_EQ(bus.ListenerCount(MyEventID::Revive), 0U);
}

TEST(EventManagerTest, SubscriptionChangesDuringADispatch) {
    EventManager bus;
    std::vector<std::string> journal;
    Probe first{"first", &journal, {}};
    Probe second{"second", &journal, {}};
    Probe late{"late", &journal, {}};
    Probe nested{"nested", &journal, {}};

    // The first listener removes itself and the second, adds a newcomer and sends another event.
    first.during = [&] {
        // Runs while ShowShop is still being dispatched, so the list changes under the loop that
        // is calling this listener.
        bus.RemoveListener(MyEventID::ShowShop, first, &Probe::OnEvent);
        bus.RemoveListener(MyEventID::ShowShop, second, &Probe::OnEvent);
        bus.AddListener(MyEventID::ShowShop, late, &Probe::OnEvent);
        bus.AddListener(MyEventID::UpdateBoosterQuantity, nested, &Probe::OnEvent);
        // nested was added before its own event is sent, so it is called at once, inside the outer
        // dispatch, and stands right behind first in the journal.
        bus.DispatcherListener(MyEventID::UpdateBoosterQuantity);
    };
    bus.AddListener(MyEventID::ShowShop, first, &Probe::OnEvent);
    // second sits between the two registrations of first, so the removals hit a later entry of
    // another owner as well as one of the running listener.
    bus.AddListener(MyEventID::ShowShop, second, &Probe::OnEvent);
    bus.AddListener(MyEventID::ShowShop, first, &Probe::OnEvent);

    bus.DispatcherListener(MyEventID::ShowShop);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "nested"}))
        << "removed listeners are skipped (also first's second registration); the newcomer waits";

    journal.clear();
    // first is gone, so its hook does not run again and late keeps its single registration.
    bus.DispatcherListener(MyEventID::ShowShop);
    EXPECT_EQ(journal, std::vector<std::string>{"late"});
}

/// A scene object that follows the subscription discipline (or, with `forget`, does not).
class SceneListener : public Runtime::Component {
public:
    SceneListener(EventManager& bus, std::vector<std::string>& journal, bool forget = false)
        : _bus(&bus), _journal(&journal), _forget(forget) {}
    void Start() override {
        _bus->AddListener(MyEventID::Replay, *this, &SceneListener::OnReplay);
        _bus->AddListener(MyEventID::GoHome, *this, &SceneListener::OnGoHome);
    }
    void OnDestroy() override {
        // With _forget set, both registrations stay in the bus after the object is destroyed.
        if (!_forget) {
            _bus->RemoveListener(MyEventID::Replay, *this, &SceneListener::OnReplay);
            _bus->RemoveListener(MyEventID::GoHome, *this, &SceneListener::OnGoHome);
        }
    }

private:
    // Reads the name through the object and its scene, so it may only run while both exist.
    void OnReplay() { _journal->push_back(gameObject().scene().name() + ".replay"); }
    void OnGoHome() { _journal->push_back(gameObject().scene().name() + ".home"); }

    EventManager* _bus;
    std::vector<std::string>* _journal;
    bool _forget;
};

TEST_F(EngineTest, AfterASceneIsLeftOnlyTheNewScenesListenersHear) {
    EventManager bus;
    std::vector<std::string> journal;
    engine->scenes().Register("LevelSceneVesus", [&](Runtime::Scene& scene) {
        scene.CreateGameObject("Controller").AddComponent<SceneListener>(bus, journal);
        // A listener that never unsubscribes must not be called once its object is gone.
        scene.CreateGameObject("Careless").AddComponent<SceneListener>(bus, journal, true);
    });
    engine->scenes().Register("VesusScene", [&](Runtime::Scene& scene) {
        scene.CreateGameObject("Menu").AddComponent<SceneListener>(bus, journal);
    });
    engine->scenes().LoadScene("LevelSceneVesus");
    // The components subscribe in Start, which must have run before the dispatch.
    engine->RunFrame();
    bus.DispatcherListener(MyEventID::Replay);
    EXPECT_EQ(journal, (std::vector<std::string>{"LevelSceneVesus.replay", "LevelSceneVesus.replay"}));

    engine->scenes().LoadSceneAsync("VesusScene");
    engine->RunFrame();
    engine->RunFrame();
    journal.clear();
    bus.DispatcherListener(MyEventID::Replay);
    bus.DispatcherListener(MyEventID::GoHome);
    EXPECT_EQ(journal, (std::vector<std::string>{"VesusScene.replay", "VesusScene.home"}));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "destroyed listener"));
    // Of three Replay subscriptions, Controller's went in OnDestroy, Careless's was dropped by the
    // bus and Menu's is left.
    EXPECT_EQ(bus.ListenerCount(MyEventID::Replay), 1U) << "the stale registration was dropped";
    // bus is a local, while engine belongs to the fixture and outlives the test body. Without the
    // reset, Menu's OnDestroy would use a pointer to a bus that is gone.
    engine.reset(); // as in the game, the scene's listeners leave before the bus does
}

} // namespace
} // namespace KarvoTest
