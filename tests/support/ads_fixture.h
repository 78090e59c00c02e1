/*
 * Gives ad tests a fake native side whose connection test replies later through the callback, when
 * an engine timer fires, rather than in its return value. The constructor fills in the answers
 * before initialising the plugins, and the destructor resets the plugins while the bridge is still
 * installed.
 */
#pragma once
#include <string>
#include <string_view>

#include "services/call_async_request.h"
#include "services/plugin_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fake_native_bridge.h"
#include "tests/support/scoped_native_install.h"

namespace KarvoTest {

/// Ads on the virtual clock over a fake native side: a 1080 x 1920 view and a connectivity
/// test that answers `online` after `connectionSeconds`.
class AdsTest : public EngineTest {
protected:
    AdsTest() {
        native.Answer("Platform_getViewSize", R"({"width":1080,"height":1920})");
        native.answers["Platform_testConnection"] = [this](std::string_view message) {
            std::string error;
            const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
            EXPECT_TRUE(request) << error;
            ++connectionTests;
            if (request) {
                // The online flag is copied when the request arrives, so changing it later affects
                // only the next request.
                engine->timers().After(connectionSeconds, Runtime::TimeKind::Unscaled,
                                       [this, tag = request->callback_tag, answer = online] {
                                           native.callback->callCpp(tag, answer ? "true" : "false");
                                       });
            }
            return std::string();
        };
        Quill::PluginManager::InitializePlugins();
    }
    ~AdsTest() override { Quill::PluginManager::Reset(); }

    double Now() const { return engine->clock().unscaledTime; }

    FakeNativeBridge native;
    // Declared after native because it is given a pointer to it: it is built later and destroyed
    // first.
    ScopedBridgeInstall installBridge{&native};
    bool online = true;
    double connectionSeconds = 0.05;
    int connectionTests = 0;
};

} // namespace KarvoTest
