/*
 * Follows a plugin session from start to end: InitializePlugins talks to the native classes,
 * CreatePlugin builds a plugin from its registered factory, a destroyer takes it down again, and
 * Reset ends the session. The recording fakes write into one shared list, so the tests can compare
 * the order of calls across native classes. TestPlugin keeps what its factory was given, which
 * lets a test check the bridge and logger and run the destroyer itself. The last tests cover calls
 * the native side never answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/errors.h"
#include "services/ads/i_ad_mob.h"
#include "services/ads/network_config_manager.h"
#include "services/i_plugin.h"
#include "services/platform.h"
#include "services/plugin_manager.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fake_native_bridge.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Quill::PluginManager;

/// Every native call in one list, so the order across the native classes shows.
struct NativeCalls {
    std::vector<std::string> calls;
};

// Reports a current activity with a null handle; its name alone is enough to recognise it when it
// comes back through SetActivity.
class RecordingPlayer : public Quill::Internal::INativePlayer {
public:
    explicit RecordingPlayer(NativeCalls& log) : _log(log) {}
    Quill::Internal::NativeActivity CurrentActivity() override {
        _log.calls.push_back("currentActivity");
        return {nullptr, "TestActivity"};
    }

private:
    NativeCalls& _log;
};

class RecordingPluginManager : public Quill::Internal::IPluginManagerNative {
public:
    explicit RecordingPluginManager(NativeCalls& log) : _log(log) {}
    void SetActivity(const Quill::Internal::NativeActivity& a) override { _log.calls.push_back("setActivity " + a.name); }
    void InitializePlugins(std::string_view v) override { _log.calls.push_back("initializePlugins " + std::string(v)); }
    void AddPlugin(std::string_view n) override { _log.calls.push_back("addPlugin " + std::string(n)); }
    void RemovePlugin(std::string_view n) override { _log.calls.push_back("removePlugin " + std::string(n)); }

private:
    NativeCalls& _log;
};

class ITestPlugin : public Quill::IPlugin {
public:
    static constexpr std::string_view PluginName = "TestPlugin";
};

// Keeps the three things a factory receives in public fields, so that tests can inspect them and
// call the destroyer as a real plugin would.
class TestPlugin : public ITestPlugin {
public:
    TestPlugin(std::shared_ptr<Quill::IMessageBridge> b, std::shared_ptr<Quill::ILogger> l, PluginManager::Destroyer d)
        : bridge(std::move(b)), logger(std::move(l)), destroyer(std::move(d)) {}
    std::shared_ptr<Quill::IMessageBridge> bridge;
    std::shared_ptr<Quill::ILogger> logger;
    PluginManager::Destroyer destroyer;
};

/// In the table only through RegisterFactory, and never given a factory.
class IUnbuiltPlugin : public Quill::IPlugin {
public:
    static constexpr std::string_view PluginName = "Unbuilt";
};
/// Never registered at all.
class IUnknownPlugin : public Quill::IPlugin {};

class PluginManagerTest : public KarvoTest::EngineTest {
protected:
    // The members are built before this body runs, so the fakes are already installed when
    // InitializePlugins calls them. The factory may be registered before a session begins, and it
    // stays registered when a later one starts.
    PluginManagerTest() {
        native.onInitialize = [this] { calls.calls.push_back("bridge initialize"); };
        PluginManager::RegisterFactory<ITestPlugin>(PluginManager::FactoryOf<ITestPlugin, TestPlugin>());
        PluginManager::InitializePlugins();
    }
    // Ends the session while the fakes still exist, because the members are destroyed only after
    // this body.
    ~PluginManagerTest() override { PluginManager::Reset(); }

    // Picks out the add and remove calls, so that tests of plugin lifetime do not depend on the
    // calls made during start-up.
    std::vector<std::string> NativePluginCalls() const {
        std::vector<std::string> out;
        for (const auto& c : calls.calls) {
            if (c.starts_with("addPlugin") || c.starts_with("removePlugin")) {
                out.push_back(c);
            }
        }
        return out;
    }

    // Must come before the recorders, which hold references to it. The installations are declared
    // last, so they end before the fakes they point to.
    NativeCalls calls;
    KarvoTest::FakeNativeBridge native;
    RecordingPlayer player{calls};
    RecordingPluginManager pluginManager{calls};
    KarvoTest::ScopedBridgeInstall installBridge{&native};
    KarvoTest::ScopedPlayerInstall installPlayer{&player};
    KarvoTest::ScopedPluginManagerInstall installPluginManager{&pluginManager};
};

TEST_F(PluginManagerTest, InitializePluginsTellsTheNativeSideInOrderAndSetsUpThreadAndPlatform) {
    // The activity has to be known to the native side before its plugins are initialised, and the
    // message bridge comes last.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"currentActivity", "setActivity TestActivity",
                                                     "initializePlugins 2.8.1", "bridge initialize"}));
    EXPECT_TRUE(Quill::Thread::IsMainThread());
    ASSERT_NE(Quill::Thread::dispatcher(), nullptr);
    native.Answer("Platform_getVersionName", "9.9");
    EXPECT_EQ(Quill::Platform::GetVersionName(), "9.9") << "Platform asks over the session's bridge";

    PluginManager::logger()->Debug("hello");
    // A Debug message from the plugin logger appears in the engine log at Info level, with "quill:
    // " in front.
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Info, "quill: hello"));
}

TEST_F(PluginManagerTest, CreatePluginAnnouncesOnceAndAfterItsDestroyerTheNextOneAnnouncesAgain) {
    auto first = PluginManager::CreatePlugin<ITestPlugin>();
    auto again = PluginManager::CreatePlugin<ITestPlugin>();
    // A second request during the plugin's life returns the same object and tells the native side
    // nothing new.
    EXPECT_EQ(first, again);
    EXPECT_EQ(NativePluginCalls(), (std::vector<std::string>{"addPlugin TestPlugin"}));

    auto* made = dynamic_cast<TestPlugin*>(first.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->bridge, PluginManager::bridge());
    EXPECT_EQ(made->logger, PluginManager::logger());

    // first and again still hold the plugin, so made stays valid after the manager has let go of
    // it.
    made->destroyer();
    EXPECT_EQ(NativePluginCalls(), (std::vector<std::string>{"addPlugin TestPlugin", "removePlugin TestPlugin"}));

    auto second = PluginManager::CreatePlugin<ITestPlugin>();
    // As first is still held, the new plugin cannot have been given its address, so the comparison
    // does prove a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(NativePluginCalls(), (std::vector<std::string>{"addPlugin TestPlugin", "removePlugin TestPlugin",
                                                             "addPlugin TestPlugin"}));

    // The first plugin's destroyer is spent: it must not take the second plugin down.
    made->destroyer();
    EXPECT_EQ(PluginManager::CreatePlugin<ITestPlugin>(), second);
    // Still three calls: the spent destroyer logs a warning and sends no second removePlugin.
    EXPECT_EQ(NativePluginCalls().size(), 3U);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "TestPlugin was already destroyed"));
}

// A plugin may call its destroyer from one of its own methods. If that released the last reference
// at once, the method would go on running in a deleted object, so the release waits for a frame.
TEST_F(PluginManagerTest, APluginRunningItsOwnDestroyerOutlivesTheCall) {
    auto plugin = PluginManager::CreatePlugin<ITestPlugin>();
    std::weak_ptr<Quill::IPlugin> watch = plugin;
    // Works on a copy of the destroyer, since the original is a field of the object about to go.
    auto destroyer = dynamic_cast<TestPlugin&>(*plugin).destroyer;
    // Gives up the test's own reference; from here on, only others can keep the plugin alive.
    plugin.reset();
    destroyer();
    EXPECT_FALSE(watch.expired()) << "released on the next frame, not inside its own call";
    engine->RunFrame();
    EXPECT_TRUE(watch.expired());
}

TEST_F(PluginManagerTest, CreatePluginFailsClearlyForInterfacesWithoutAFactory) {
    // Registering a null factory puts the interface in the table without a way to build it, which
    // must give a different error from an interface the table does not know.
    PluginManager::RegisterFactory<IUnbuiltPlugin>(nullptr);
    const struct {
        std::function<void()> create;
        const char* message;
    } cases[] = {
        {[] { (void)PluginManager::CreatePlugin<IUnknownPlugin>(); }, "was not present in the plugin table"},
        {[] { (void)PluginManager::CreatePlugin<IUnbuiltPlugin>(); }, "No factory is registered for the plugin Unbuilt"},
    };
    for (const auto& c : cases) {
        try {
            c.create();
            ADD_FAILURE() << c.message;
        } catch (const Runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(NativePluginCalls().empty()) << "nothing announced";
}

// The native side hears of the plugin even when the factory then throws or returns null, so each
// failure has to be balanced by a removePlugin.
TEST_F(PluginManagerTest, AFailingFactoryLeavesTheNativeListAsItWas) {
    const struct {
        PluginManager::Factory<ITestPlugin> factory;
        const char* message;
    } cases[] = {
        {[](auto, auto, auto) -> std::shared_ptr<ITestPlugin> { throw Runtime::Error("cannot build"); }, "cannot build"},
        {[](auto, auto, auto) -> std::shared_ptr<ITestPlugin> { return nullptr; }, "returned no plugin"},
    };
    for (const auto& c : cases) {
        // Without this the second case would find four calls, two of them from the first.
        calls.calls.clear();
        // Replaces the working factory that the fixture registered for the same interface.
        PluginManager::RegisterFactory<ITestPlugin>(c.factory);
        try {
            (void)PluginManager::CreatePlugin<ITestPlugin>();
            ADD_FAILURE() << c.message;
        } catch (const Runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(NativePluginCalls(), (std::vector<std::string>{"addPlugin TestPlugin", "removePlugin TestPlugin"}));
    }
}

// Initialising again must not carry over the bridge or the plugins of the former session. Both old
// objects are held throughout, so the new ones cannot share their addresses.
TEST_F(PluginManagerTest, ASecondInitializationStartsAFreshSession) {
    auto before = PluginManager::CreatePlugin<ITestPlugin>();
    auto oldBridge = PluginManager::bridge();
    PluginManager::InitializePlugins();
    EXPECT_NE(PluginManager::bridge(), oldBridge);
    auto after = PluginManager::CreatePlugin<ITestPlugin>();
    EXPECT_NE(after, before);
    EXPECT_EQ(dynamic_cast<TestPlugin&>(*after).bridge, PluginManager::bridge());
}

TEST_F(PluginManagerTest, ANetworkWhoseInitialiseIsNeverAnsweredIsFreedWhenTheSessionEnds) {
    // The native side never answers "AdMobBridgeInitialize": the initialisation waits (up to its
    // time-out) on the bridge, while the plugin it waits in holds that bridge.
    std::weak_ptr<Quill::IAdMob> plugin;
    std::optional<Quill::Task<void>> initialization;
    {
        auto networks = Quill::Internal::NetworkConfigManager::Parse(nlohmann::json::parse(R"({"networks":[{"network":"ad_mob"}]})"));
        initialization = networks->Initialize();
        // Only a weak reference is kept, so the test itself does not hold the plugin beyond this
        // block.
        plugin = PluginManager::CreatePlugin<Quill::IAdMob>();
    }
    ASSERT_FALSE(plugin.expired());
    // Shows that the initialisation is really waiting; had it finished already, the release below
    // would prove nothing.
    EXPECT_FALSE(initialization->IsCompleted());
    engine.reset(); // the end of a run: the engine goes first (with the time-out's timer), then the session
    PluginManager::Reset();
    // The plugin holds the bridge and the bridge holds the waiting call, which is a cycle. Ending
    // the session has to break it, or neither would be freed.
    EXPECT_TRUE(plugin.expired()) << "the unanswered initialise let go of its plugin";
    EXPECT_TRUE(initialization->IsCompleted()) << "and of the coroutine waiting in it";
}

TEST_F(PluginManagerTest, ClosingTheBridgeAbandonsTheAnswersStillAwaited) {
    // Holding the bridge here means that closing it, not its destruction, is what ends the wait.
    auto bridge = PluginManager::bridge();
    auto pending = bridge->CallAsync("NeverAnswered", "");
    PluginManager::CloseBridge();
    ASSERT_TRUE(pending.IsCompleted());
    // An abandoned call completes as cancelled, so a waiting caller gets an exception instead of
    // waiting for good.
    EXPECT_THROW(pending.Result(), Quill::TaskCanceledError);
}

} // namespace
