#pragma once
#include <memory>

#include "native/desktop_message_bridge.h"
#include "native/desktop_plugin_manager.h"
#include "native/desktop_sandbox_ads.h"
#include "services/plugin_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scoped_native_install.h"

namespace KarvoTest {

/// The real message bridge over the desktop native half with sandbox ad networks, on the virtual
/// clock, as the app runs them: every native answer is delivered from a worker thread at its
/// virtual time, and the test ad on screen counts down with the unscaled clock.
class SandboxAdsTest : public EngineTest {
protected:
    explicit SandboxAdsTest(Karvo::Native::SandboxAdScript script = {}) {
        Quill::PluginManager::InitializePlugins();
        sandbox = std::make_unique<Karvo::Native::DesktopSandboxAds>(bridge, std::move(script), [] { return 1.0F; });
    }
    ~SandboxAdsTest() override {
        sandbox.reset();
        Quill::PluginManager::Reset();
    }
    /// Runs frames for `seconds` of unscaled time.
    void Play(double seconds) { RunSeconds(seconds); }

    Karvo::Native::DesktopMessageBridge bridge;
    Karvo::Native::DesktopPluginManager plugins;
    ScopedBridgeInstall installBridge{&bridge};
    ScopedPluginManagerInstall installPlugins{&plugins};
    std::unique_ptr<Karvo::Native::DesktopSandboxAds> sandbox;
};

} // namespace KarvoTest
