/*
 * Checks the Adjust settings object and what the plugin sends to the native side when it is
 * initialised. A fake bridge stands in for the platform and records messages, so the test can
 * compare the tag and the exact JSON text. The plugin manager is shared static state, hence it is
 * set up and reset around each plugin test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/adjust_config.h"
#include "services/i_adjust.h"
#include "services/plugin_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fake_native_bridge.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Quill::AdjustConfig;
using Quill::AdjustEnvironment;

TEST(AdjustConfigTest, ANewConfigIsVerboseUnbufferedAndItsSettersChain) {
    AdjustConfig config;
    EXPECT_EQ(config.logLevel(), Quill::AdjustLogLevel::Verbose);
    EXPECT_FALSE(config.eventBufferingEnabled());
    AdjustConfig& same = config.SetToken("abcdef123456").SetEnvironment(AdjustEnvironment::Production);
    EXPECT_EQ(&same, &config);
    EXPECT_EQ(config.token(), "abcdef123456");
    EXPECT_EQ(config.environment(), AdjustEnvironment::Production);
}

class AdjustPluginTest : public KarvoTest::EngineTest {
protected:
    AdjustPluginTest() {
        // The members are already built at this point, so the fake bridge is installed before the
        // plugins start. Clearing the log then leaves only what the test itself causes.
        Quill::PluginManager::InitializePlugins();
        log.Clear();
    }
    ~AdjustPluginTest() override { Quill::PluginManager::Reset(); }

    KarvoTest::FakeNativeBridge native;
    // Declared after the bridge it points to, so it is destroyed first and never outlives it.
    KarvoTest::ScopedBridgeInstall installBridge{&native};
};

TEST_F(AdjustPluginTest, InitializeSendsTheCompactConfigurationUnderItsTag) {
    auto adjust = Quill::PluginManager::CreatePlugin<Quill::IAdjust>();
    // A second request returns the same object, which is why the log holds the constructor line
    // only once.
    EXPECT_EQ(adjust, Quill::PluginManager::CreatePlugin<Quill::IAdjust>());
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Info), std::vector<std::string>{"quill: Adjust: constructor"});

    native.sent.clear();
    const struct {
        AdjustEnvironment environment;
        const char* payload;
    } cases[] = {
        {AdjustEnvironment::Production,
         R"({"token":"abcdef123456","environment":1,"logLevel":0,"eventBufferingEnabled":false})"},
        {AdjustEnvironment::Sandbox,
         R"({"token":"abcdef123456","environment":0,"logLevel":0,"eventBufferingEnabled":false})"},
    };
    for (const auto& c : cases) {
        AdjustConfig config;
        config.SetToken("abcdef123456").SetEnvironment(c.environment);
        adjust->Initialize(config);
        ASSERT_FALSE(native.sent.empty());
        EXPECT_EQ(native.sent.back().tag, "AdjustBridgeInitialize");
        EXPECT_EQ(native.sent.back().message, c.payload);
    }
    EXPECT_EQ(native.sent.size(), 2U);
}

} // namespace
