#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/ragdoll.h"
#include "game/match/level_view_vesus.h"
#include "game/ui/joystick.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/random.h"
#include "runtime/core/transform.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;
using Karvo::UI::LevelSceneVesus;

/// Output height the figure is given for: a limb end moving one pixel of a 1280×720 window.
constexpr float kOutputHeight = 720.0F;
/// A limb's reach from its object (joint) to its far end, world units: long enough for a thigh.
constexpr float kLimbReach = 0.9F;
/// Frames the duel settles before the press (six in a row: with 60 frames a second and 50 physics
/// steps, one frame in six has no step), and frames watched after it.
constexpr int kSettleFrames = 90;
constexpr int kPhases = 6;
constexpr int kWatchFrames = 12;

/// Where each drawn piece of the player's fighter is after a frame: position and angle.
struct Pose {
    std::vector<Runtime::Vector2> positions;
    std::vector<float> angles;
};

/// One way to press: what goes into the input (or the event system) at the start of a frame.
struct Press {
    const char* device;
    std::function<void(Runtime::GameLoop&)> press;
};

/// A versus duel on map 1 with a display, so keys, pads and pointers reach the joysticks as in
/// the game; the same seed twice gives the same frames, so a run with a press is compared frame
/// by frame with one without.
class InputLatencyTest : public MatchTest {
protected:
    /// The player's drawn pieces after each of kWatchFrames frames, pressing with `press` (when
    /// set) at the start of the first of them.
    std::vector<Pose> Run(const Press* press, int settle) {
        engine.reset();
        engine = std::make_unique<Runtime::GameLoop>();
        Runtime::Random::Seed(77);
        Runtime::PhysicsLayers::Reset();
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        LevelManager::currentMode = LevelManager::GameMode::Vesus;
        LevelManager::currentMap = 1;
        LevelManager::weapon = Engine::Entities::WeaponType::Sword;
        LevelManager::enemy_weapon = Engine::Entities::WeaponType::Sword;
        // The opponent is a second player who touches nothing: the fighter stands unhit.
        levels->data.player2 = true;
        LevelSceneVesus& scene = LoadMatch<LevelSceneVesus>(LevelSceneVesus::kSceneName);
        for (int i = 0; i < settle; ++i) {
            engine->RunFrame();
        }
        _unitsPerPixel = 2.0F * Runtime::Camera::main()->orthographicSize / kOutputHeight;
        Ragdoll& fighter = *scene.levelView->Player();
        std::vector<Runtime::Transform*> pieces;
        for (Runtime::SpriteRenderer* sprite : fighter.gameObject().GetComponentsInChildren<Runtime::SpriteRenderer>(false)) {
            pieces.push_back(&sprite->transform());
        }
        if (press != nullptr) {
            press->press(*engine);
        }
        std::vector<Pose> poses;
        for (int i = 0; i < kWatchFrames; ++i) {
            engine->RunFrame();
            Pose pose;
            for (const Runtime::Transform* t : pieces) {
                pose.positions.push_back(t->position());
                pose.angles.push_back(t->rotation());
            }
            poses.push_back(std::move(pose));
        }
        return poses;
    }

    /// Frames drawn from the press up to the first that shows it (1: the very next frame), the
    /// most over the frame phases; 0 when some phase shows nothing in the watched frames.
    int FramesToFirstMotion(const Press& press) {
        int most = 0;
        for (int phase = 0; phase < kPhases; ++phase) {
            const int frames = FramesToFirstMotion(press, kSettleFrames + phase);
            if (frames == 0) {
                return 0;
            }
            most = std::max(most, frames);
        }
        return most;
    }

    int FramesToFirstMotion(const Press& press, int settle) {
        const std::vector<Pose> still = Run(nullptr, settle);
        const std::vector<Pose> moved = Run(&press, settle);
        for (std::size_t f = 0; f < moved.size(); ++f) {
            float most = 0.0F;
            for (std::size_t i = 0; i < moved[f].positions.size(); ++i) {
                const float turn = std::fabs(Runtime::Mathf::WrapAngle(moved[f].angles[i] - still[f].angles[i])) *
                                   Runtime::Mathf::Deg2Rad;
                most = std::max(most, Runtime::Vector2::Distance(moved[f].positions[i], still[f].positions[i]) + turn * kLimbReach);
            }
            if (most >= _unitsPerPixel) {
                return static_cast<int>(f) + 1;
            }
        }
        return 0;
    }

    float _unitsPerPixel = 1.0F;
};

/// The player's pad centre in view pixels, where a finger lands.
Runtime::Vector2 PadCentre(Runtime::GameLoop& engine) {
    auto* scene = engine.scenes().FindObjectOfType<LevelSceneVesus>();
    Joystick* pad = scene->joystickLeft.get();
    const float scale = pad->canvas() != nullptr ? pad->canvas()->scaleFactor() : 1.0F;
    return pad->background->WorldPosition() * scale;
}

TEST_F(InputLatencyTest, TheFighterVisiblyReactsWithinTwoFramesOfAKeyAPadOrAController) {
    const std::vector<Press> presses{
        {"key D", [](Runtime::GameLoop& e) { e.display()->input().InjectKey(Runtime::KeyCode::D, true); }},
        {"controller stick",
         [](Runtime::GameLoop& e) { e.display()->input().InjectGamepadStick(0, {1.0F, 0.0F}); }},
        {"finger on the pad",
         [](Runtime::GameLoop& e) {
             const Runtime::Vector2 centre = PadCentre(e);
             e.eventSystem().QueueDown(0, centre);
             e.eventSystem().QueueMove(0, centre + Runtime::Vector2{120.0F, 0.0F});
         }},
    };
    for (const Press& press : presses) {
        const int frames = FramesToFirstMotion(press);
        std::cout << "[latency] " << press.device << ": first visible motion at most " << frames << " frame(s) after the press\n";
        EXPECT_GE(frames, 1) << press.device << ": no visible reaction in " << kWatchFrames << " frames";
        EXPECT_LE(frames, 2) << press.device;
    }
}

} // namespace
} // namespace KarvoTest
