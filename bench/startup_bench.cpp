#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/desktop_platform.h"
#include "content/content_registry.h"
#include "game/manager/launcher.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/io/resources.h"
#include "runtime/render/display.h"
#include "runtime/ui/ui_render_pass.h"

namespace {

// CPU cost of a launch up to the first rendered menu frame, on the virtual clock (the 100 ms pauses
// and the bar's slide cost frames, not wall time), with offscreen rendering at 1280×720.
void Startup_ToFirstMenuFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime::Resources::SetContentRoot(KARVO_CONTENT_DIR);
    for (auto _ : state) {
        Karvo::App::DesktopPlatform platform({});
        Runtime::GameLoop engine;
        Runtime::DisplayConfig config;
        config.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        engine.AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine.display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        Karvo::Content::RegisterScenes(engine.scenes());
        engine.scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
        long frames = 0;
        while (engine.scenes().FindObjectOfType<Karvo::UI::StartMenu>() == nullptr && frames < 2000) {
            engine.RunFrame();
            ++frames;
        }
        engine.RunFrame();
        state.counters["frames"] = static_cast<double>(frames + 1);
        platform.StopNativeWork();
    }
}
BENCHMARK(Startup_ToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
