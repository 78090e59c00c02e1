/*
 * Runs the desktop native side behind the library's platform calls: version and view queries,
 * connection checks and the plugin list. The fixture installs a real bridge, player and plugin
 * manager, so a call goes from the library through the bridge to the native handler and back.
 * Connection checks use real loopback sockets and a worker thread, and their answers are delivered
 * by the engine's frames. Tests therefore run frames while they wait, and the bridge is shut down
 * before the fixture's parts go away.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "native/desktop_message_bridge.h"
#include "native/desktop_native_player.h"
#include "native/desktop_plugin_manager.h"
#include "services/call_async_request.h"
#include "services/message_bridge.h"
#include "services/platform.h"
#include "services/plugin_manager.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Karvo::Native::DesktopMessageBridge;
using Quill::Platform;

/// 127.0.0.1 at `port` (0: any free port, for bind).
sockaddr_in LoopbackAddress(int port = 0) {
    // The braces zero the padding fields. Address and port go in network byte order, hence htonl
    // and htons.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

/// A loopback TCP socket, listening or just bound (a port nothing answers on).
class LoopbackSocket {
public:
    // Binds to port 0 so that the kernel picks a free port, then asks getsockname which one it
    // was. The chain stops at the first call that fails. When `listening` is false the port stays
    // bound but refuses connections, and no other program can take it meanwhile.
    LoopbackSocket(bool listening, int backlog = 16) : _fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address = LoopbackAddress();
        socklen_t length = sizeof address;
        const bool ok = _fd >= 0 && ::bind(_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                        (!listening || ::listen(_fd, backlog) == 0);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is only recorded here and the test goes on.
        EXPECT_TRUE(ok) << "cannot open a loopback socket";
        _port = ntohs(address.sin_port);
    }
    ~LoopbackSocket() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // The object owns its descriptor; a copy would close the same number twice, perhaps after it
    // had been given to another socket.
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int port() const { return _port; }
    std::string endpoint() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    int _fd;
    int _port = 0;
};

class ITestPlugin : public Quill::IPlugin {
public:
    // The name under which the plugin is listed as active on the native side.
    static constexpr std::string_view PluginName = "TestPlugin";
};

class TestPlugin : public ITestPlugin {
public:
    // Only the destroyer is kept; the test calls it by hand to end the plugin's native lifetime at
    // a chosen moment.
    TestPlugin(std::shared_ptr<Quill::IMessageBridge>, std::shared_ptr<Quill::ILogger>, Quill::PluginManager::Destroyer d)
        : destroyer(std::move(d)) {}
    Quill::PluginManager::Destroyer destroyer;
};

class DesktopMessageBridgeTest : public KarvoTest::EngineTest {
protected:
    // The members are already built when this body runs, so the plugins are initialised against
    // the installed bridge, player and manager.
    DesktopMessageBridgeTest() { Quill::PluginManager::InitializePlugins(); }
    ~DesktopMessageBridgeTest() override {
        // Stops the native side first, while the engine and the installed objects still exist for
        // a check that may be running.
        native.Shutdown();
        Quill::PluginManager::Reset();
    }

    /// Runs frames until `task` completes, for at most `wallSeconds` of real time: the answer comes
    /// from a real socket, so the virtual clock cannot bound the wait.
    template <class T>
    bool RunUntilDone(const Quill::Task<T>& task, double wallSeconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            // The frame delivers a finished answer; the short sleep after it gives the worker time
            // to run and keeps the loop from spinning.
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }

    // Order matters from here on: the installers come after the objects they point to, so they are
    // destroyed first and nothing stays installed that is already gone.
    DesktopMessageBridge native;
    Karvo::Native::DesktopPluginManager plugins;
    Karvo::Native::DesktopNativePlayer player{"Karvo test"};
    KarvoTest::ScopedBridgeInstall installBridge{&native};
    KarvoTest::ScopedPlayerInstall installPlayer{&player};
    KarvoTest::ScopedPluginManagerInstall installPlugins{&plugins};
};

TEST_F(DesktopMessageBridgeTest, PlatformQueriesAnswerFromTheBuildAndTheView) {
    EXPECT_EQ(Platform::GetVersionName(), KARVO_VERSION_NAME);
    EXPECT_EQ(Platform::GetVersionCode(), KARVO_VERSION_CODE);

    // Before there is a view: a neutral answer, said once.
    EXPECT_FLOAT_EQ(Platform::GetDensity(), 1.0F);
    EXPECT_EQ(Platform::GetViewSize(), (std::pair<int, int>{0, 0}));
    // Density and size were both asked for, yet only one warning may be logged.
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Warning).size(), 1U);

    // The first two densities equal the shorter side over 360: 720 / 360 = 2 and 1080 / 360 = 3.
    // For 200 that ratio would be about 0.56, but 0.75 is expected, so small views do not follow
    // it all the way down.
    const struct {
        int width;
        int height;
        float density;
    } views[] = {{1280, 720, 2.0F}, {1080, 1920, 3.0F}, {320, 200, 0.75F}};
    for (const auto& v : views) {
        // A new provider must take effect at the very next query, with no frame in between.
        native.SetViewProvider([&] { return Karvo::Native::DesktopView{v.width, v.height}; });
        EXPECT_EQ(Platform::GetViewSize(), (std::pair<int, int>{v.width, v.height}));
        EXPECT_FLOAT_EQ(Platform::GetDensity(), v.density) << v.width << " x " << v.height;
    }
}

TEST_F(DesktopMessageBridgeTest, TestConnectionOpensRealLoopbackConnections) {
    LoopbackSocket listening(true);
    LoopbackSocket closed(false);
    const struct {
        std::string host;
        bool reached;
    } cases[] = {
        {listening.endpoint(), true},
        {"localhost:" + std::to_string(listening.port()), true},
        {closed.endpoint(), false},
    };
    for (const auto& c : cases) {
        // The check's own limit of 0.5 s is far below the 5 s that RunUntilDone allows, so a task
        // still open after the wait is a real failure.
        auto task = Platform::TestConnection(c.host, 0.5F);
        ASSERT_TRUE(RunUntilDone(task)) << c.host;
        EXPECT_EQ(task.Result(), c.reached) << c.host;
    }
}

TEST_F(DesktopMessageBridgeTest, TheAnswerComesFromAWorkerThroughTheNextFrame) {
    LoopbackSocket listening(true);
    auto task = Platform::TestConnection(listening.endpoint(), 0.5F);
    // However soon the worker is done, nothing completes outside a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_TRUE(task.Result());
}

TEST_F(DesktopMessageBridgeTest, AnUnansweredConnectGivesUpAtItsTimeOut) {
    // A listener with a full accept queue drops further handshakes, so their connects hang.
    LoopbackSocket full(true, 0);
    // Linux still completes one handshake with a backlog of 0. This connection takes that place
    // and is not accepted, so the queue stays full as long as it is open.
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(full.port());
    ASSERT_EQ(::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    auto task = Platform::TestConnection(full.endpoint(), 0.3F);
    ASSERT_TRUE(RunUntilDone(task));
    // Completed but false: running out of time counts as not reached and is not left unanswered.
    EXPECT_FALSE(task.Result());
    ::close(filler);
}

TEST_F(DesktopMessageBridgeTest, ShutdownWithACheckInFlightReturnsAndNothingAnswersLater) {
    // A full listener keeps the check hanging, and its limit of 10 s is far longer than the test,
    // so it is certainly still in flight when Shutdown is called.
    LoopbackSocket full(true, 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(full.port());
    ASSERT_EQ(::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    auto task = Platform::TestConnection(full.endpoint(), 10.0F);
    native.Shutdown();
    // Frames are what deliver answers, so running a few would bring out one that had slipped
    // through the shutdown.
    for (int i = 0; i < 5; ++i) {
        engine->RunFrame();
    }
    EXPECT_FALSE(task.IsCompleted()) << "a stopped check never answers";

    // After shutdown a new check is refused at once.
    auto refused = Platform::TestConnection(full.endpoint(), 1.0F);
    // No frame has run since the request, so the refusal must come from the call itself and not
    // from a worker.
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    ::close(filler);
}

TEST_F(DesktopMessageBridgeTest, BadRequestsAndUnknownTagsAreLoggedAndAnsweredSafely) {
    EXPECT_EQ(Quill::PluginManager::bridge()->Call("Nobody_knows", "x"), "");
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "no native handler for the tag \"Nobody_knows\""));

    // Not an asynchronous request: nothing to answer, an error says why.
    log.Clear();
    // The request names no callback, so there is no handler to send an answer to and the log is
    // the only place to report it.
    EXPECT_EQ(native.Call("Platform_testConnection", "{\"message\":\"\"}"), "");
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "\"callback_tag\" is missing"));

    // A request whose test cannot run is answered false at once.
    const std::string badTests[] = {
        "not json",
        R"({"host_name":"127.0.0.1"})",
        R"({"host_name":"127.0.0.1","time_out":-1})",
        R"({"host_name":"127.0.0.1:0","time_out":0.1})",
        R"({"host_name":"127.0.0.1:70000","time_out":0.1})",
        R"({"host_name":"","time_out":0.1})",
        R"({"host_name":"[::1","time_out":0.1})",
    };
    // The cast is needed to reach RegisterHandler on the concrete bridge.
    auto bridge = std::dynamic_pointer_cast<Quill::MessageBridge>(Quill::PluginManager::bridge());
    ASSERT_NE(bridge, nullptr);
    int n = 0;
    for (const std::string& test : badTests) {
        // A tag of its own for each row keeps an answer from landing in the handler of another
        // row.
        const std::string tag = "BadTest" + std::to_string(n++);
        // Differs from "false", so a request that gets no answer at all fails the check below.
        std::string answer = "(none)";
        bridge->RegisterHandler([&](const std::string& a) { answer = a; }, tag);
        // The wrapper is well formed and only the test inside is bad: not JSON, no time-out, a
        // negative one, port 0, a port above 65535, an empty host, an unclosed bracket. The answer
        // must arrive during this call, as no frame is run.
        native.Call("Platform_testConnection", Quill::Internal::CallAsyncRequest{tag, test}.ToJson());
        EXPECT_EQ(answer, "false") << test;
    }
}

TEST_F(DesktopMessageBridgeTest, InitializePluginsAndPluginLifetimesAreRecordedNatively) {
    EXPECT_EQ(plugins.activity(), std::optional<std::string>("Karvo test"));
    EXPECT_EQ(plugins.initializedVersion(), std::optional<std::string>("2.8.1"));
    EXPECT_TRUE(plugins.activePlugins().empty());

    // The factory has to be registered before CreatePlugin can build the plugin by its interface.
    Quill::PluginManager::RegisterFactory<ITestPlugin>(Quill::PluginManager::FactoryOf<ITestPlugin, TestPlugin>());
    auto plugin = Quill::PluginManager::CreatePlugin<ITestPlugin>();
    EXPECT_EQ(plugins.activePlugins(), (std::vector<std::string>{"TestPlugin"}));
    // Calling the destroyer is what takes the name off the native list; the plugin object itself
    // is still held here.
    dynamic_cast<TestPlugin&>(*plugin).destroyer();
    EXPECT_FALSE(plugins.IsActive("TestPlugin"));

    // Unbalanced calls do not corrupt the list.
    plugins.AddPlugin("AdMob");
    plugins.AddPlugin("AdMob");
    // Two adds leave a single entry in the list, while AddCount still reports both calls.
    EXPECT_EQ(plugins.activePlugins(), (std::vector<std::string>{"AdMob"}));
    EXPECT_EQ(plugins.AddCount("AdMob"), 2);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "AdMob is already active"));
    plugins.RemovePlugin("AdMob");
    // The first removal already empties the entry although it was added twice, so this one finds
    // nothing and only logs a warning. The add count is a tally of calls, not a reference count.
    plugins.RemovePlugin("AdMob");
    EXPECT_FALSE(plugins.IsActive("AdMob"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "AdMob is not active"));
}

} // namespace
