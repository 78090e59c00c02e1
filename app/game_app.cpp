#include "app/game_app.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/app_paths.h"
#include "app/career_player.h"
#include "app/data_folder_lock.h"
#include "app/desktop_platform.h"
#include "app/log_sinks.h"
#include "app/match_runner.h"
#include "app/quit_signals.h"
#if KARVO_INSPECTOR
#include "app/studio/studio_panel.h"
#include "app/studio/studio_panel_pass.h"
#endif
#include "content/content_registry.h"
#include "content/scenes/props_sandbox_scene.h"
#include "game/manager/launcher.h"
#include "game/studio/match_recorder.h"
#include "game/studio/match_replayer.h"
#include "content/scenes/sandbox_scene.h"
#include "runtime/io/link_opener.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/random.h"
#include "runtime/io/resources.h"
#include "runtime/render/display.h"
#include "runtime/render/world_render_pass.h"
#include "runtime/ui/ui_render_pass.h"
#include "services/text_excerpt.h"

namespace Karvo::App {

namespace fs = std::filesystem;

namespace {

DesktopPlatform::Settings PlatformSettings(const Options& options, const std::string& dataDir) {
    using Quill::Internal::DependencyStatus;
    DesktopPlatform::Settings settings;
    settings.dataDir = dataDir;
    settings.headless = options.headless;
    settings.remoteConfig = options.remoteConfig;
    settings.adsSandbox = options.adsSandbox;
    settings.adsConfig = options.adsConfig;
    settings.bridgeLog = options.bridgeLog;
    switch (options.firebaseDependencies) {
    case Options::FirebaseDependencies::Available:
        break;
    case Options::FirebaseDependencies::Unavailable:
        settings.firebaseStatus = DependencyStatus::UnavailableMissing;
        break;
    case Options::FirebaseDependencies::Failing:
        settings.firebaseFailure = "the dependency check of this run was told to fail (--firebase-dependencies failing)";
        break;
    }
    return settings;
}

} // namespace

int RunGame(const Options& options, const char* argv0) {
    const auto launched = std::chrono::steady_clock::now();
    std::optional<Studio::MatchReplay> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = Studio::MatchReplay::Read(options.replay, error);
        if (!replay) {
            std::cerr << "karvo: cannot replay: " << Quill::TextExcerpt::Of(error, 400) << '\n';
            return 1;
        }
    }
    const std::string dataDir = ResolveDataDir(options.dataDir);
    // Until the log sinks exist (they write into the data folder) errors go to standard error.
    std::string problem = PrepareDataDir(dataDir);
    std::unique_ptr<DataFolderLock> lock = problem.empty() ? DataFolderLock::Acquire(dataDir, problem) : nullptr;
    if (!lock) {
        std::cerr << "karvo: " << Quill::TextExcerpt::Of(problem, 400) << '\n';
        return 1;
    }
    LogSinks sinks(options.logLevel, (fs::path(dataDir) / "karvo.log").string());
    QuitSignals::Install();

    if (options.headless) {
        // No sound card is needed (or probed) without a window.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    const std::uint64_t seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Runtime::Random::Seed(seed);
    Runtime::Resources::SetContentRoot(ResolveContentDir(argv0));
    // Links the game opens are recorded; only a windowed run hands them to the desktop.
    Runtime::LinkOpener::Configure({.logPath = (fs::path(dataDir) / "opened_links.log").string(),
                                    .startProcess = !options.headless});
    Runtime::Log::Info("Karvo " KARVO_VERSION_NAME ": data in " + dataDir + ", content in " +
                       Runtime::Resources::contentRoot() + ", seed " + std::to_string(seed));

    int exitCode = 0;
    DesktopPlatform platform(PlatformSettings(options, dataDir));

    {
        Runtime::GameLoop engine(Runtime::GameLoopConfig{
            .virtualClock = options.headless, .preferencesPath = (fs::path(dataDir) / "preferences.sqlite").string()});
        platform.InstallAnalytics(engine.preferences());
        // Connection checks answer through the engine's dispatcher: stop them before it goes.
        struct StopNativeWork {
            DesktopPlatform& platform;
            ~StopNativeWork() { platform.StopNativeWork(); }
        } stopNativeWork{platform};
        try {
            Runtime::DisplayConfig display;
            display.windowed = !options.headless;
            display.offscreenGl = options.headless && options.offscreenGl;
            display.width = options.width;
            display.height = options.height;
            display.fontPath = ResolveFontPath();
            // Headless runs draw only the frames asked for (a screenshot), unless GL is there to
            // be measured.
            display.drawEveryFrame = !options.headless || options.offscreenGl;
            engine.AttachDisplay(std::make_unique<Runtime::Display>(display));
        } catch (const std::exception& e) {
            Runtime::Log::Error(std::string(e.what()) + " (try --headless)");
            return 1;
        }
        // The world under the UI: passes draw in the order added.
        engine.display()->AddPass(std::make_unique<Runtime::WorldRenderPass>());
        engine.display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        platform.AddAdOverlay(engine);
#if KARVO_INSPECTOR
        // Drawn over the test ads too; made before the recorder and the replayer, so presses on
        // its panel never reach either.
        const auto inspector = std::make_shared<StudioPanel>(engine, &platform.sandboxAds());
        engine.display()->AddPass(std::make_unique<StudioPanelPass>(inspector));
#endif
        Runtime::Log::Info("Renderer: " + engine.display()->driverName());

        Content::RegisterScenes(engine.scenes());
        const char* sandbox = options.sandboxName == "props" ? Content::kPropsSandboxSceneName : Content::kSandboxSceneName;
        engine.scenes().LoadScene(options.sandbox ? sandbox : Manager::Launcher::kSceneName);
        // Every match is recorded, except the one being replayed.
        std::optional<Studio::MatchRecorder> recorder;
        std::optional<Studio::MatchReplayer> replayer;
        if (replay) {
            replayer.emplace(engine, std::move(*replay));
        } else {
            recorder.emplace(engine, (fs::path(dataDir) / "replays").string());
        }
        MatchRunner match(engine, options, replayer ? &*replayer : nullptr);
        CareerPlayer career(engine, options, seed);

        // Each scene's first frame, in wall-clock time since launch: the start-up figure we track.
        std::string shownScene;
        while (!engine.quitRequested()) {
            if (QuitSignals::Requested()) {
                Runtime::Log::Info("Quit requested by a signal");
                break;
            }
            if (options.seconds && engine.clock().unscaledTime >= *options.seconds) {
                break;
            }
            engine.RunFrame();
            if (const std::string& name = engine.scenes().activeScene().name(); name != shownScene) {
                shownScene = name;
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
                Runtime::Log::Info("First frame of " + name + " at " + std::to_string(static_cast<long>(ms)) + " ms");
            }
        }
        // The picture is of the play as it stood, before a cut-short match shows its result.
        if (!options.screenshot.empty()) {
            engine.display()->RequestScreenshot(options.screenshot);
            engine.RunFrame();
        }
        exitCode = options.career ? career.Finish() : match.Finish();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        Runtime::Log::Info("Quit after " + std::to_string(engine.clock().frameCount) + " frames, peak memory " +
                           std::to_string(usage.ru_maxrss / 1024) + " MB");
    }
    return exitCode;
}

} // namespace Karvo::App
