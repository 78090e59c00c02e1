#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/match_services.h"
#include "content/maps/maps.h"
#include "content/prefabs/fighter_variants.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon_kind.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/renderer.h"
#include "runtime/render/world_render_pass.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_render_pass.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;

constexpr int kEnemies = 10;
// Half the height of the view, world units: the player and the crowd around it.
constexpr float kViewHalfHeight = 9.0F;
constexpr float kViewY = 7.0F;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1200;
// Every fighter tries its skill this often (staggered), so a charged one always goes off.
constexpr int kFireEveryFrames = 30;
// So many health points nobody dies: the crowd stays whole for the whole run.
constexpr float kEndlessHealth = 1.0e6F;

double Percentile(std::vector<double> samples, double share) {
    const auto rank = static_cast<std::size_t>(std::lround(share * static_cast<double>(samples.size() - 1)));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

/// A pass that notes the allocation count when it runs: one before and one after the real passes
/// split a frame's allocations into the render's and the rest's.
class AllocationMark : public Runtime::RenderPass {
public:
    explicit AllocationMark(long& at) : _at(at) {}
    void Draw(Runtime::GameLoop&, Runtime::Renderer&) override { _at = KarvoBench::Allocations(); }

private:
    long& _at;
};

enum class Drawing { OffscreenGl, Software };

/// The heaviest campaign moment: the player against ten enemies and the boss on the campaign map,
/// every fighter armed and firing its skill, a camera following the player and a match HUD.
struct CampaignCrowd {
    Runtime::GameLoop engine;
    KarvoBench::MatchServices services{engine};
    std::vector<Karvo::Content::FighterParts> fighters;
    Runtime::Transform* camera = nullptr;
    Runtime::Text* clock = nullptr;
    long renderStart = 0;
    long renderEnd = 0;

    explicit CampaignCrowd(Drawing drawing) {
        Runtime::PhysicsLayers::Reset();
        engine.SetTargetFrameRate(60);
        Runtime::DisplayConfig config;
        config.offscreenGl = drawing == Drawing::OffscreenGl;
        config.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        engine.AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine.display()->AddPass(std::make_unique<AllocationMark>(renderStart));
        engine.display()->AddPass(std::make_unique<Runtime::WorldRenderPass>());
        engine.display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        engine.display()->AddPass(std::make_unique<AllocationMark>(renderEnd));

        Runtime::Scene& scene = engine.scenes().activeScene();
        Runtime::GameObject& cameraObject = scene.CreateGameObject("MainCamera");
        camera = &cameraObject.transform();
        cameraObject.AddComponent<Runtime::Camera>().orthographicSize = kViewHalfHeight;
        Karvo::Content::BuildCastleMap(nullptr);

        // The player in the middle of the courtyard, the enemies spread over it and its first
        // ledges on both sides, the boss at the far right.
        namespace Prefabs = Karvo::Content;
        Arm(Prefabs::BuildJoystickFighter(nullptr, Root(0.0F, 0.0F), FactionType::Ally, Runtime::Color::Hex(0x4FC3F7)),
            WeaponType::Sword);
        for (int i = 0; i < kEnemies; ++i) {
            const float x = -28.0F + 56.0F * static_cast<float>(i) / static_cast<float>(kEnemies - 1);
            const WeaponType weapon =
                Engine::Entities::RealWeaponKinds()[static_cast<std::size_t>(i) % Engine::Entities::kRealWeaponKindCount].type;
            Arm(Prefabs::BuildCpuFighter(nullptr, Root(x, i % 3 == 2 ? 4.0F : 0.0F), Runtime::Color::Hex(0xE57373)),
                weapon);
        }
        Arm(Prefabs::BuildBossFighter(nullptr, Root(32.0F, 0.0F)), WeaponType::Axe);
        for (std::size_t i = 1; i < fighters.size(); ++i) {
            fighters[i].ragdoll->SetPlayer(fighters.front().ragdoll);
        }

        BuildHud(scene);
    }

    static Runtime::Vector2 Root(float x, float feet) {
        return {x, feet + 0.05F + Karvo::Content::FighterRootHeight()};
    }

    void Arm(const Karvo::Content::FighterParts& f, WeaponType weapon) {
        f.ragdoll->SetWeapon(weapon, kEndlessHealth);
        fighters.push_back(f);
    }

    /// A campaign HUD: top bar with level, clock and score, the boss's bar, a pause button and the
    /// on-screen stick and buttons.
    void BuildHud(Runtime::Scene& scene) {
        using Runtime::UiFactory;
        Runtime::Transform& root = UiFactory::CreateCanvas(scene, "Hud").transform();
        const Runtime::Color panel(0.05F, 0.07F, 0.12F, 0.75F);
        UiFactory::CreateImage(root, "TopBar", {0.5F, 1.0F}, {0.0F, -60.0F}, {1920.0F, 120.0F}, panel);
        UiFactory::CreateText(root, "Level", "LEVEL 6", {0.0F, 1.0F}, {200.0F, -60.0F}, {360.0F, 80.0F}, 56.0F,
                              Runtime::Color::white());
        clock = &UiFactory::CreateText(root, "Clock", "00:00", {0.5F, 1.0F}, {0.0F, -60.0F}, {300.0F, 80.0F}, 64.0F,
                                       Runtime::Color::Hex(0xFFD54F));
        UiFactory::CreateText(root, "Score", "x 1250", {1.0F, 1.0F}, {-220.0F, -60.0F}, {360.0F, 80.0F}, 56.0F,
                              Runtime::Color::white());
        UiFactory::CreateImage(root, "BossBarBack", {0.5F, 1.0F}, {0.0F, -160.0F}, {800.0F, 36.0F}, panel, 18.0F);
        UiFactory::CreateImage(root, "BossBar", {0.5F, 1.0F}, {-100.0F, -160.0F}, {590.0F, 26.0F},
                               Runtime::Color::Hex(0x9C27B0), 13.0F);
        UiFactory::CreateText(root, "BossName", "BOSS", {0.5F, 1.0F}, {0.0F, -210.0F}, {300.0F, 60.0F}, 40.0F,
                              Runtime::Color::white());
        UiFactory::CreateImage(root, "Pause", {1.0F, 1.0F}, {-60.0F, -180.0F}, {90.0F, 90.0F}, panel, 20.0F);
        UiFactory::CreateImage(root, "StickBase", {0.0F, 0.0F}, {260.0F, 260.0F}, {320.0F, 320.0F},
                               Runtime::Color(1.0F, 1.0F, 1.0F, 0.25F), 160.0F);
        UiFactory::CreateImage(root, "StickKnob", {0.0F, 0.0F}, {300.0F, 280.0F}, {140.0F, 140.0F},
                               Runtime::Color(1.0F, 1.0F, 1.0F, 0.6F), 70.0F);
        UiFactory::CreateImage(root, "Fire", {1.0F, 0.0F}, {-220.0F, 220.0F}, {220.0F, 220.0F},
                               Runtime::Color(1.0F, 0.4F, 0.3F, 0.6F), 110.0F);
        UiFactory::CreateText(root, "FireLabel", "SKILL", {1.0F, 0.0F}, {-220.0F, 220.0F}, {220.0F, 60.0F}, 40.0F,
                              Runtime::Color::white());
    }

    /// The player walks to and fro with the camera on it; the enemies' own steering chases it;
    /// everyone fires on its own beat. The clock text changes every second, as a match clock does.
    void Steer(long frame) {
        fighters.front().controller->moveVector = {(frame / 120) % 2 == 0 ? 1.0F : -1.0F, 0.0F};
        if (const Runtime::Transform* player = fighters.front().ragdoll->Location()) {
            camera->SetPosition({player->position().x, kViewY});
        }
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            if ((frame + static_cast<long>(i) * 3) % kFireEveryFrames == 0) {
                fighters[i].controller->OnFire();
            }
        }
        if (frame % 60 == 0) {
            const long seconds = frame / 60;
            clock->text = (seconds / 60 < 10 ? "0" : "") + std::to_string(seconds / 60) + ":" +
                          (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
        }
    }
};

// Whole frames of the worst campaign crowd at 1280×720, drawn with offscreen GL (argument 0) or the
// software renderer (1): update (input, physics steps, every component, timers and tweens) and
// render (world and HUD, waited for on the GPU) measured apart by the engine, with the heap
// allocations of each. One iteration is one frame.
void Frame_CampaignCrowd(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime::Resources::SetContentRoot(KARVO_CONTENT_DIR);
    CampaignCrowd crowd(state.range(0) == 0 ? Drawing::OffscreenGl : Drawing::Software);
    long frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        crowd.Steer(frame);
        crowd.engine.RunFrame();
    }
    std::vector<double> frames;
    std::vector<double> updates;
    std::vector<double> renders;
    long frameAllocations = 0;
    long renderAllocations = 0;
    for (auto _ : state) {
        crowd.Steer(frame++);
        const long before = KarvoBench::Allocations();
        crowd.engine.RunFrame();
        frameAllocations += KarvoBench::Allocations() - before;
        renderAllocations += crowd.renderEnd - crowd.renderStart;
        updates.push_back(crowd.engine.lastUpdateSeconds() * 1000.0);
        renders.push_back(crowd.engine.lastRenderSeconds() * 1000.0);
        frames.push_back(updates.back() + renders.back());
    }
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["update_median_ms"] = Percentile(updates, 0.5);
    state.counters["update_p99_ms"] = Percentile(updates, 0.99);
    state.counters["render_median_ms"] = Percentile(renders, 0.5);
    state.counters["render_p99_ms"] = Percentile(renders, 0.99);
    const double frames_ = static_cast<double>(frames.size());
    state.counters["allocs_game_per_frame"] = static_cast<double>(frameAllocations - renderAllocations) / frames_;
    state.counters["allocs_render_per_frame"] = static_cast<double>(renderAllocations) / frames_;
    state.counters["fighters"] = static_cast<double>(crowd.fighters.size());
    state.SetLabel(crowd.engine.display()->driverName());
}
BENCHMARK(Frame_CampaignCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

} // namespace

namespace {

/// Covers the frame with one opaque picture, copied texel for texel as the backdrop is.
class FullScreenCopy : public Runtime::RenderPass {
public:
    explicit FullScreenCopy(const bool& on) : _on(on) {}
    ~FullScreenCopy() override {
        if (_picture != nullptr) {
            SDL_DestroyTexture(_picture);
        }
    }
    void Draw(Runtime::GameLoop&, Runtime::Renderer& renderer) override {
        if (_picture == nullptr) {
            std::vector<Uint32> pixels(static_cast<std::size_t>(renderer.width() * renderer.height()));
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = 0xFF000000U | static_cast<Uint32>(i * 2654435761U >> 8);
            }
            _picture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, renderer.width(),
                                         renderer.height());
            SDL_UpdateTexture(_picture, nullptr, pixels.data(), renderer.width() * 4);
            SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(_picture, SDL_ScaleModeNearest);
        }
        if (_on) {
            SDL_RenderCopy(renderer.sdl(), _picture, nullptr, nullptr);
        }
    }

private:
    const bool& _on;
    SDL_Texture* _picture = nullptr;
};

// The floor under every frame at 1280×720 on offscreen GL (argument 0) or the software renderer
// (1): alternate frames that only clear, and frames that clear and then copy one full-screen
// picture, as the map's backdrop does. Their render medians, from the same run, show what one
// screen of fill costs on this renderer. One iteration is two frames.
void Frame_FillFloor(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime::GameLoop engine;
    engine.SetTargetFrameRate(60);
    Runtime::DisplayConfig config;
    config.offscreenGl = state.range(0) == 0;
    engine.AttachDisplay(std::make_unique<Runtime::Display>(config));
    bool copy = true;
    engine.display()->AddPass(std::make_unique<FullScreenCopy>(copy));
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.RunFrame();
    }
    std::vector<double> clears;
    std::vector<double> copies;
    for (auto _ : state) {
        for (const bool on : {false, true}) {
            copy = on;
            engine.RunFrame();
            (on ? copies : clears).push_back(engine.lastRenderSeconds() * 1000.0);
        }
    }
    state.counters["clear_median_ms"] = Percentile(clears, 0.5);
    state.counters["clear_and_copy_median_ms"] = Percentile(copies, 0.5);
    state.counters["one_screen_ms"] = Percentile(copies, 0.5) - Percentile(clears, 0.5);
    state.SetLabel(engine.display()->driverName());
}
BENCHMARK(Frame_FillFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames / 2);

} // namespace
