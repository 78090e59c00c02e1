#include "app/desktop_platform.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/bridge_log.h"
#include "game/manager/key_config.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_initor.h"
#include "game/manager/service_locator.h"
#include "native/desktop_adjust.h"
#include "native/desktop_message_bridge.h"
#include "native/desktop_native_player.h"
#include "native/desktop_plugin_manager.h"
#include "native/desktop_sandbox_ads.h"
#include "native/sandbox_ad_overlay.h"
#include "native/desktop_thread_helper.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "runtime/render/display.h"
#include "runtime/ui/event_system.h"
#include "sdk/analytics_store.h"
#include "sdk/facebook_app_events.h"
#include "sdk/firebase_analytics.h"
#include "sdk/firebase_app.h"
#include "sdk/firebase_remote_config.h"
#include "services/ads/ads_config.h"
#include "services/bounded_json.h"
#include "services/facebook_sdk.h"
#include "services/firebase/firebase_bindings.h"
#include "services/native/native_bindings.h"
#include "services/plugin_manager.h"
#include "services/service_locator.h"

namespace Karvo::App {
namespace {

/// What the game can use of a remote value, judged before it is stored: the enemy strategy must
/// drive a campaign, the ads configuration must at least be a JSON object; other keys are texts.
std::string RemoteValueProblem(const std::string& key, const std::string& text) {
    if (key == Manager::KeyConfig::ConfigLevel::enemy_strategy) {
        return Manager::LevelManager::EnemyStrategyProblem(text);
    }
    if (key == Manager::KeyConfig::Ads::ads_config) {
        std::string error;
        const std::optional<nlohmann::json> document = Quill::BoundedJson::Parse(text, error);
        if (!document) {
            return error;
        }
        return document->is_object() ? std::string() : std::string("it is not a JSON object");
    }
    return {};
}

} // namespace

namespace {
/// The density a phone would report for the game's view; 1 without a view.
float ViewDensity() {
    if (!Runtime::GameLoop::HasCurrent() || Runtime::GameLoop::Current().display() == nullptr) {
        return 1.0F;
    }
    const Runtime::Display& view = *Runtime::GameLoop::Current().display();
    return Native::DesktopMessageBridge::DensityForView(view.width(), view.height());
}

/// The text of the option file `path` (at most 1 MiB); empty, with the reason in `error`, when
/// it cannot be had.
std::optional<std::string> ReadOptionFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    constexpr std::size_t kMaxBytes = 1 << 20;
    // Room for one byte more than the limit is what reveals a file that is too large: 1048576
    // bytes pass, and a longer file fills all 1048577 and is refused. Without the extra byte it
    // would be cut short unnoticed.
    text.resize(kMaxBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    // A file shorter than the buffer sets the stream's fail flag, which is normal here, so only
    // bad() is tested. A file that did not open gives no bytes and is caught by the empty test, as
    // is a file with nothing in it.
    if (file.bad() || text.empty()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    if (text.size() > kMaxBytes) {
        error = "it is larger than 1 MiB";
        return std::nullopt;
    }
    return text;
}

/// The script in `path`; the default (every network fills) without one or when it is unsound.
Native::SandboxAdScript SandboxScript(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::string error;
    std::optional<Native::SandboxAdScript> script;
    if (const auto text = ReadOptionFile(path, error)) {
        script = Native::SandboxAdScript::Parse(*text, error);
    }
    if (!script) {
        Runtime::Log::Error("--ads-sandbox: " + path + ": " + error + "; every sandbox network fills instead.");
        return {};
    }
    Runtime::Log::Info("--ads-sandbox: the sandbox ad networks follow " + path + ".");
    return *script;
}

/// The remote values this launch pins: the --ads-config document, when it is one the ads
/// configuration can use.
std::map<std::string, std::string> PinnedValues(const std::string& adsConfig) {
    if (adsConfig.empty()) {
        return {};
    }
    std::string error;
    std::optional<std::string> text = ReadOptionFile(adsConfig, error);
    if (text) {
        try {
            // Called only for the exception it throws on a document it cannot use; the result is
            // dropped, since the text itself is what gets pinned. Clearing `text` in the handler
            // sends a bad document down the same path as an unreadable file.
            Quill::Internal::AdsConfig::Parse(*text);
        } catch (const std::exception& e) {
            error = e.what();
            text.reset();
        }
    }
    if (!text) {
        Runtime::Log::Error("--ads-config: " + adsConfig + ": " + error + "; the remote or packaged configuration is used.");
        return {};
    }
    Runtime::Log::Info("--ads-config: the ads configuration of this launch is " + adsConfig + ".");
    return {{std::string(Manager::KeyConfig::Ads::ads_config), *text}};
}

/// A file of the data folder; empty (memory only) without one.
std::string DataFile(const std::string& dataDir, const char* name) {
    return dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / name).string();
}
} // namespace

// Members are built in the order they are declared, not in the order of the initialiser list, so
// `bridge` must stay above `adjust` and `ads`, which are handed it on construction.
struct DesktopPlatform::Parts {
    explicit Parts(const Settings& s)
        : player(s.headless ? "Karvo (headless)" : "Karvo (window)"),
          adjust(bridge, DataFile(s.dataDir, "adjust_bridge.jsonl")),
          ads(bridge, SandboxScript(s.adsSandbox), [] { return ViewDensity(); }),
          facebook(DataFile(s.dataDir, "facebook_app_events.jsonl")),
          firebaseApp(s.firebaseStatus, s.firebaseFailure),
          bridgeLog(s.bridgeLog.empty() ? nullptr : std::make_unique<BridgeLog>(s.bridgeLog)) {}

    Native::DesktopThreadHelper threadHelper;
    Native::DesktopMessageBridge bridge;
    Native::DesktopNativePlayer player;
    Native::DesktopPluginManager plugins;
    Native::DesktopAdjust adjust;
    Native::DesktopSandboxAds ads;
    Sdk::FacebookAppEvents facebook;
    Sdk::FirebaseApp firebaseApp;
    // This and the next two stay empty until InstallAnalytics. The store is built over the
    // preferences and analytics over the store; destruction runs backwards through the members, so
    // each goes before what it was built on.
    std::shared_ptr<Runtime::Preferences> analyticsDatabase;
    std::unique_ptr<Sdk::AnalyticsStore> analyticsStore;
    std::unique_ptr<Sdk::FirebaseAnalytics> analytics;
    std::shared_ptr<Sdk::FetchGate> remoteConfigGate = std::make_shared<Sdk::FetchGate>();
    std::unique_ptr<BridgeLog> bridgeLog;
};

DesktopPlatform::DesktopPlatform(const Settings& settings) : _parts(std::make_unique<Parts>(settings)) {
    using Quill::Internal::FirebaseBindings;
    using Quill::Internal::NativeBindings;
    NativeBindings::InstallThreadHelper(&_parts->threadHelper);
    // Looks the view up at each call, because the game loop or its display may not exist at that
    // moment; then there is no view to report.
    _parts->bridge.SetViewProvider([]() -> std::optional<Native::DesktopView> {
        if (!Runtime::GameLoop::HasCurrent() || Runtime::GameLoop::Current().display() == nullptr) {
            return std::nullopt;
        }
        const Runtime::Display& view = *Runtime::GameLoop::Current().display();
        return Native::DesktopView{view.width(), view.height()};
    });
    NativeBindings::InstallMessageBridge(&_parts->bridge);
    NativeBindings::InstallPlayer(&_parts->player);
    NativeBindings::InstallPluginManager(&_parts->plugins);
    Quill::FacebookSdk::Install(&_parts->facebook);
    FirebaseBindings::InstallApp(&_parts->firebaseApp);
    FirebaseBindings::InstallRemoteConfig(Sdk::FirebaseRemoteConfig::Factory(
        {.source = settings.remoteConfig,
         .check = RemoteValueProblem,
         .pinned = PinnedValues(settings.adsConfig),
         .gate = _parts->remoteConfigGate}));
}

// The ads are shut down before the bridge they were built over. The destructor calls this too, so
// each step has to bear being run a second time.
void DesktopPlatform::StopNativeWork() {
    _parts->ads.Shutdown();
    _parts->bridge.Shutdown();
    // Nothing answers any more: what still waits for an answer ends now, while the engine runs.
    Quill::PluginManager::CloseBridge();
    _parts->remoteConfigGate->Close();
}

void DesktopPlatform::AddAdOverlay(Runtime::GameLoop& engine) {
    auto overlay = std::make_unique<Native::SandboxAdOverlay>(_parts->ads);
    // The interceptor refers to the overlay that the display will own. It is set before the move
    // because `overlay` is null afterwards; the object itself stays where it is, so the reference
    // holds for as long as the display keeps the pass. The engine must have a display.
    engine.eventSystem().SetInterceptor(
        [&overlay = *overlay, view = engine.viewSize()](const Runtime::PointerInput& input) {
            return overlay.Intercept(input, view);
        });
    engine.display()->AddPass(std::move(overlay));
}

void DesktopPlatform::InstallAnalytics(std::shared_ptr<Runtime::Preferences> preferences) {
    _parts->analyticsDatabase = std::move(preferences);
    _parts->analyticsStore = std::make_unique<Sdk::AnalyticsStore>(*_parts->analyticsDatabase);
    _parts->analytics = std::make_unique<Sdk::FirebaseAnalytics>(*_parts->analyticsStore);
    Quill::Internal::FirebaseBindings::InstallAnalytics(_parts->analytics.get());
}

DesktopPlatform::~DesktopPlatform() {
    using Quill::Internal::FirebaseBindings;
    using Quill::Internal::NativeBindings;
    StopNativeWork();
    // The services built over these stand-ins go first: nothing may reach them afterwards.
    Karvo::Manager::ServiceLocator::Reset();
    Quill::ServiceLocator::Reset();
    Karvo::Manager::ServiceInitor::ResetForNewProcess();
    Quill::PluginManager::Reset();
    FirebaseBindings::InstallRemoteConfig({});
    FirebaseBindings::InstallAnalytics(nullptr);
    FirebaseBindings::InstallApp(nullptr);
    Quill::FacebookSdk::Install(nullptr);
    NativeBindings::InstallPluginManager(nullptr);
    NativeBindings::InstallPlayer(nullptr);
    NativeBindings::InstallMessageBridge(nullptr);
    NativeBindings::InstallThreadHelper(nullptr);
}

} // namespace Karvo::App
