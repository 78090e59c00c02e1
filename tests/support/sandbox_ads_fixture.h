#pragma once
#include <memory>

#include "native/desktop_message_bridge.h"
#include "native/desktop_plugin_manager.h"
#include "native/desktop_sandbox_ads.h"
#include "services/plugin_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scoped_native_install.h"

namespace KarvoTest {

/// The real message bridge over the desktop native half with sandbox ad networks, on the running
/// engine's virtual clock, as the app runs them: every native answer is delivered from a worker
/// thread at its virtual time, and the test ad on screen counts down with the unscaled clock.
/// Installed for as long as it lives; it can sit beside any engine fixture.
class SandboxAds {
public:
    explicit SandboxAds(Karvo::Native::SandboxAdScript script) {
        Quill::PluginManager::InitializePlugins();
        sandbox = std::make_unique<Karvo::Native::DesktopSandboxAds>(bridge, std::move(script), [] { return 1.0F; });
    }
    ~SandboxAds() {
        sandbox.reset();
        Quill::PluginManager::Reset();
    }
    SandboxAds(const SandboxAds&) = delete;
    SandboxAds& operator=(const SandboxAds&) = delete;

    Karvo::Native::DesktopMessageBridge bridge;
    Karvo::Native::DesktopPluginManager plugins;
    ScopedBridgeInstall installBridge{&bridge};
    ScopedPluginManagerInstall installPlugins{&plugins};
    std::unique_ptr<Karvo::Native::DesktopSandboxAds> sandbox;
};

/// An engine with SandboxAds installed.
class SandboxAdsTest : public EngineTest {
protected:
    explicit SandboxAdsTest(Karvo::Native::SandboxAdScript script = {}) : _ads(std::move(script)) {}
    /// Runs frames for `seconds` of unscaled time.
    void Play(double seconds) { RunSeconds(seconds); }

private:
    SandboxAds _ads;

protected:
    Karvo::Native::DesktopMessageBridge& bridge = _ads.bridge;
    std::unique_ptr<Karvo::Native::DesktopSandboxAds>& sandbox = _ads.sandbox;
};

} // namespace KarvoTest
