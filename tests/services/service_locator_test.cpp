/*
 * Exercises the static registry of Quill::ServiceLocator: Provide files a service under a name,
 * and Resolve finds that entry by interface or concrete class. The name can come from the type
 * given to Provide or from the object itself, so services are passed both as their own type and
 * through IService pointers. Because the registry outlives each test, the fixture empties it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/default_scene_loader.h"
#include "services/i_log_manager.h"
#include "services/null_log_manager.h"
#include "services/service_locator.h"

namespace {

// A scene loader that counts Destroy calls in an int owned by the test, so a test can see when the
// locator retires it.
class CountingLoader : public Quill::ISceneLoader {
public:
    explicit CountingLoader(int* destroyed) : _destroyed(destroyed) {}
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override { ++*_destroyed; }

private:
    int* _destroyed;
};

/// A service that implements IService but no named interface.
class Unnamed : public Quill::IService {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
};

/// Declares its name without answering it from serviceName().
class DeclaredOnly : public Quill::IService {
public:
    static constexpr std::string_view ServiceName = "DeclaredOnly";
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so entries cannot leak into the next test's lookups and
    // count().
    ~ServiceLocatorTest() override { Quill::ServiceLocator::Reset(); }
};

TEST_F(ServiceLocatorTest, ConcreteClassAndItsInterfaceResolveTheSameEntry) {
    auto loader = std::make_shared<Quill::DefaultSceneLoader>();
    Quill::ServiceLocator::Provide(loader);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>(), loader);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::ISceneLoader>(), loader);
}

TEST_F(ServiceLocatorTest, AServiceProvidedThroughABasePointerIsNamedByWhatItIs) {
    std::shared_ptr<Quill::IService> loader = std::make_shared<Quill::DefaultSceneLoader>();
    Quill::ServiceLocator::Provide(loader);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::ISceneLoader>(), loader);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>(), loader);

    std::shared_ptr<Quill::IService> logs = std::make_shared<Quill::NullLogManager>();
    Quill::ServiceLocator::Provide(logs);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::ILogManager>(), logs);
    // Two entries, although the loader alone was resolved under two types: the interface and the
    // concrete class share one name.
    EXPECT_EQ(Quill::ServiceLocator::count(), 2U);

    // The pointer keeps its static type here, which is how Provide can reach ServiceName.
    auto declared = std::make_shared<DeclaredOnly>();
    Quill::ServiceLocator::Provide(declared);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<DeclaredOnly>(), declared) << "named by its declared type";
}

TEST_F(ServiceLocatorTest, ProvidingUnderATakenNameDestroysTheFirstOne) {
    int destroyed = 0;
    auto first = std::make_shared<CountingLoader>(&destroyed);
    Quill::ServiceLocator::Provide(first);
    auto second = std::make_shared<Quill::DefaultSceneLoader>();
    Quill::ServiceLocator::Provide(second);
    // The test still holds first, so Provide must call Destroy on the replaced loader even while
    // someone else keeps it alive.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::ISceneLoader>(), second);
    EXPECT_EQ(Quill::ServiceLocator::count(), 1U);
}

TEST_F(ServiceLocatorTest, FailuresCarryTheirMessages) {
    // Passes only for a Runtime::Error with exactly this text; another exception type escapes the
    // lambda and fails the test.
    auto expectMessage = [](auto call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "expected: " << message;
        } catch (const Runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    expectMessage([] { Quill::ServiceLocator::Resolve<Quill::ILogManager>(); },
                  "Cannot find the requested service: QuillILogManager");
    expectMessage([] { Quill::ServiceLocator::Resolve<Unnamed>(); }, "The requested service is not registered: Unnamed");
    expectMessage([] { Quill::ServiceLocator::Provide(std::make_shared<Unnamed>()); },
                  "The requested service is not registered: Unnamed");
    // The static type is only IService, yet the message says Unnamed, so the name is taken from
    // the object.
    expectMessage([] { Quill::ServiceLocator::Provide(std::shared_ptr<Quill::IService>(std::make_shared<Unnamed>())); },
                  "The requested service is not registered: Unnamed");
    // With no object to ask, the name in this message has to come from the pointer's static type.
    expectMessage([] { Quill::ServiceLocator::Provide(std::shared_ptr<Quill::ISceneLoader>()); },
                  "Cannot provide an empty service as ISceneLoader");

    // An entry under the name but of another type is "not found" too.
    int destroyed = 0;
    Quill::ServiceLocator::Provide(std::make_shared<CountingLoader>(&destroyed));
    // An entry exists under the name, but it is a CountingLoader. The message shows ISceneLoader,
    // the name searched for, rather than the class requested.
    expectMessage([] { Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>(); },
                  "Cannot find the requested service: ISceneLoader");
}

TEST_F(ServiceLocatorTest, NullLogManagerIsFoundByItsInterfaceName) {
    auto logs = std::make_shared<Quill::NullLogManager>();
    Quill::ServiceLocator::Provide(logs);
    EXPECT_EQ(Quill::ServiceLocator::Resolve<Quill::ILogManager>(), logs);
}

} // namespace
