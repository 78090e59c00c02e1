/*
 * Checks the rules of the service locator and of the Singleton base. Services are stored under the
 * type argument of the call, and the first registration of a type stays until it is removed or its
 * engine object is destroyed. Plain objects are registered through shared pointers, engine objects
 * through raw ones. The registry is shared static state, so a test has to leave it empty for the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/manager/service_locator.h"
#include "game/manager/singleton.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {

// The id tells two instances of the same type apart.
struct SampleManager {
    int id = 0;
};
struct OtherManager {};

class GameRegistryTest : public ::testing::Test {
protected:
    // Empties the shared registry even when an assertion has ended the test early.
    ~GameRegistryTest() override { Karvo::Manager::ServiceLocator::Reset(); }
    Runtime::LogCapture log;
};

using Karvo::Manager::ServiceLocator;

TEST_F(GameRegistryTest, FirstRegistrationWinsAndTheSecondWarns) {
    auto first = std::make_shared<SampleManager>(SampleManager{1});
    auto second = std::make_shared<SampleManager>(SampleManager{2});
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<SampleManager>());
    EXPECT_EQ(ServiceLocator::AddService(first), first);
    EXPECT_EQ(ServiceLocator::AddService(second), second) << "the argument comes back either way";
    EXPECT_EQ(ServiceLocator::GetService<SampleManager>()->id, 1);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "Service already added."));
}

TEST_F(GameRegistryTest, RemoveOnlyWhenTheRegisteredObjectIsGiven) {
    auto registered = std::make_shared<SampleManager>();
    // Same type but another address: removal goes by identity, so this one must not take the
    // registered object out.
    SampleManager stranger;
    ServiceLocator::AddService(registered);
    ServiceLocator::RemoveService<SampleManager>(&stranger);
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<SampleManager>());
    ServiceLocator::RemoveService<SampleManager>(registered.get());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<SampleManager>());
}

TEST_F(GameRegistryTest, MissingServiceIsANullReferenceNamingTheFullType) {
    try {
        ServiceLocator::GetService<OtherManager>();
        FAIL() << "expected a null-reference failure";
    } catch (const Runtime::NullReferenceError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The type name is written with a dot in place of the C++ scope colons.
        EXPECT_EQ(std::string(e.what()).rfind("Service KarvoTest.OtherManager not available ", 0), 0U) << e.what();
    }
}

TEST_F(GameRegistryTest, KeyedByTheTypeArgumentNotTheRunTimeType) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    // The type argument is written out because it decides the key; the object itself is a Derived.
    ServiceLocator::AddService<Base>(std::make_shared<Derived>());
    EXPECT_TRUE(ServiceLocator::ServiceAvailable<Base>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<Derived>());
}

class Music : public Karvo::Manager::Singleton<Music> {};

struct IPanel {
    virtual ~IPanel() = default;
};
class Panel : public Runtime::Component, public IPanel {};

// Uses the engine fixture, since destruction needs a scene and frames. It therefore has to reset
// the registry itself at the end.
TEST_F(EngineTest, ASceneObjectDestroyedWithoutRemovingItselfLeavesNoEntry) {
    Runtime::GameObject& object = Runtime::GameObject::Create("Panel");
    Panel& panel = object.AddComponent<Panel>();
    ServiceLocator::AddService(&panel);
    // One object under two keys, so its destruction has to clear both entries.
    ServiceLocator::AddService<IPanel>(&panel);
    EXPECT_EQ(ServiceLocator::GetService<Panel>().get(), &panel);
    // IPanel is the second base of Panel and may sit at another address inside it, hence the cast
    // before comparing.
    EXPECT_EQ(ServiceLocator::GetService<IPanel>().get(), static_cast<IPanel*>(&panel));

    Runtime::Destroy(object);
    // The destruction is carried through by running a frame.
    engine->RunFrame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<Panel>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<IPanel>());
    EXPECT_THROW(ServiceLocator::GetService<Panel>(), Runtime::NullReferenceError);
    EXPECT_EQ(ServiceLocator::count(), 0U);

    // The next one registers as if the first had removed itself.
    Panel& next = Runtime::GameObject::Create("Panel").AddComponent<Panel>();
    ServiceLocator::AddService(&next);
    EXPECT_EQ(ServiceLocator::GetService<Panel>().get(), &next);
    EXPECT_FALSE(log.Contains(Runtime::LogLevel::Warning, "Service already added."));
    ServiceLocator::Reset();
}

TEST_F(GameRegistryTest, OnlyEngineObjectsAreAddedByPointer) {
    struct Plain : IPanel {};
    Plain plain;
    // An IPanel that is no engine object gives the locator no means to notice its end, so adding
    // it by bare pointer throws and registers nothing.
    EXPECT_THROW(ServiceLocator::AddService<IPanel>(&plain), Runtime::Error);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<IPanel>());
}

TEST_F(EngineTest, SingletonCreatesOneObjectNamedAfterItsTypeAndReusesIt) {
    const std::size_t before = engine->scenes().activeScene().objectCount();
    Music& a = Music::instance();
    Music& b = Music::GetInstance();
    EXPECT_EQ(&a, &b);
    // The count is taken after both accessors were called, so it covers the reuse as well as the
    // creation.
    EXPECT_EQ(engine->scenes().activeScene().objectCount(), before + 1);
    EXPECT_EQ(a.gameObject().name(), "KarvoTest.Music");
}

} // namespace KarvoTest
