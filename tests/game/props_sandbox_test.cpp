#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/content_registry.h"
#include "content/scenes/props_sandbox_scene.h"
#include "content/prefabs/color_splats.h"
#include "game/ragdoll/color_splat_system.h"
#include "game/ragdoll/interact.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/math_util.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

/// The props playground on a headless display, so keys and the mouse can be played.
class PropsSandboxTest : public EngineTest {
protected:
    PropsSandboxTest() {
        Runtime::PhysicsLayers::Reset();
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        Karvo::Content::RegisterScenes(engine->scenes());
        engine->scenes().LoadScene(Karvo::Content::kPropsSandboxSceneName);
        Frames(2);
        interact = scene().FindObjectOfType<RagdollCreatures::Interact>();
    }
    ~PropsSandboxTest() override { Runtime::PhysicsLayers::Reset(); }

    Runtime::Scene& scene() { return engine->scenes().activeScene(); }
    Runtime::Input& input() { return engine->display()->input(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
        }
    }

    Runtime::GameObject* Named(const std::string& name) {
        for (Runtime::GameObject* o : scene().RootObjects()) {
            if (o->name() == name) {
                return o;
            }
        }
        return nullptr;
    }

    Runtime::Ref<RagdollCreatures::Interact> interact;
};

/// The map's splats parent ("Splats" under "ColorSplats").
Runtime::Transform* SplatsOf(Runtime::Scene& scene) {
    for (Runtime::GameObject* root : scene.RootObjects()) {
        for (auto* system : root->GetComponentsInChildren<RagdollCreatures::ColorSplatSystem>()) {
            for (Runtime::Transform* child : system->transform().children()) {
                if (child->gameObject().name() == "Splats") {
                    return child;
                }
            }
        }
    }
    return nullptr;
}

// The mouse steers the aim target and the explosion, and the arm turns a held gun at it,
// mirrored upright when it points left.
TEST_F(PropsSandboxTest, TheMouseAimsTheArmAndAHeldGun) {
    ASSERT_TRUE(interact);
    const Runtime::Camera* camera = Runtime::Camera::main();
    ASSERT_NE(camera, nullptr);
    Runtime::GameObject* gun = Named("Gun");
    ASSERT_NE(gun, nullptr);
    interact->nearestInteractable = gun;
    interact->OnInteract({nullptr, Runtime::InputActionPhase::Started, {}});
    ASSERT_EQ(interact->currentInteractable.get(), gun);

    struct Aim {
        Runtime::Vector2 target;
        float scaleY;
    };
    for (const Aim& aim : {Aim{{5.0F, 2.5F}, 1.0F}, Aim{{-15.0F, 2.5F}, -1.0F}, Aim{{-9.0F, 10.0F}, 1.0F}}) {
        SCOPED_TRACE(aim.target.x);
        input().InjectMousePosition(camera->WorldToScreenPoint(aim.target));
        Frames(60);
        EXPECT_NEAR(interact->aimPosition.x, aim.target.x, 0.05F);
        EXPECT_NEAR(interact->aimPosition.y, aim.target.y, 0.05F);
        EXPECT_NEAR(Named("Explosion")->transform().position().x, aim.target.x, 0.05F);
        const Runtime::Vector2 want = (aim.target - gun->transform().position()).normalized();
        EXPECT_GT(Runtime::Vector2::Dot(gun->transform().right(), want), std::cos(15.0F * Runtime::Mathf::Deg2Rad))
            << "the barrel points at the mouse";
        EXPECT_EQ(gun->transform().localScale().y, aim.scaleY);
    }
}

// A minute of firing at a fighter and blowing it up: bullets end at their contact or their
// lifetime, splats past the cap are reused, so the scene's object count stays flat; and the hits
// do stain the map.
TEST_F(PropsSandboxTest, SixtySecondsOfFiringAndExplodingLeaveTheObjectCountFlat) {
    const Runtime::Camera* camera = Runtime::Camera::main();
    Runtime::GameObject* gun = Named("Gun");
    ASSERT_NE(gun, nullptr);
    interact->nearestInteractable = gun;
    interact->OnInteract({nullptr, Runtime::InputActionPhase::Started, {}});
    // Out from under the left ledge, so a shot straight up goes into the sky.
    input().InjectKey(Runtime::KeyCode::D, true);
    RunSeconds(0.3);
    input().InjectKey(Runtime::KeyCode::D, false);
    RunSeconds(1.0);
    const float x = interact->transform().position().x;
    // At the blue fighter's chest, and now and then into the sky.
    const Runtime::Vector2 blue = camera->WorldToScreenPoint({10.0F, 3.0F});
    const Runtime::Vector2 sky = camera->WorldToScreenPoint({x, 14.0F});
    std::size_t settled = 0;
    std::size_t most = 0;
    for (int tick = 0; tick < 600; ++tick) { // 0.1 s each
        input().InjectMousePosition(tick % 50 < 40 ? blue : sky);
        input().InjectMouseButton(Runtime::MouseButton::Left, tick % 2 == 0);
        input().InjectKey(Runtime::KeyCode::Q, tick % 10 == 0);
        RunSeconds(0.1);
        if (tick == 199) {
            settled = scene().objectCount();
        }
        if (tick >= 200) {
            most = std::max(most, scene().objectCount());
        }
    }
    RecordProperty("objects_at_20s", static_cast<int>(settled));
    RecordProperty("most_objects_20_to_60s", static_cast<int>(most));
    Runtime::Transform* splats = SplatsOf(scene());
    ASSERT_NE(splats, nullptr);
    EXPECT_EQ(splats->childCount(), Karvo::Content::kMaxSplatsPerMap) << "hits stained the map up to the cap";
    EXPECT_LE(most, settled + 20) << "from 20 s on only bullets in flight come and go: " << settled << " -> " << most;
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

} // namespace
