#include <gtest/gtest.h>

#include <memory>

#include "content/content_registry.h"
#include "content/scenes/props_sandbox_scene.h"
#include "game/ragdoll/follow_mouse.h"
#include "game/ragdoll/interact.h"
#include <cstdio>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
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

    Runtime::Ref<RagdollCreatures::Interact> interact;
};

TEST_F(PropsSandboxTest, TheArmFollowsTheMouse) {
    ASSERT_TRUE(interact);
    const Runtime::Camera* camera = Runtime::Camera::main();
    ASSERT_NE(camera, nullptr);
    input().InjectMousePosition(camera->WorldToScreenPoint({-4.0F, 6.0F}));
    Frames(3);
    EXPECT_NEAR(interact->aimPosition.x, -4.0F, 0.05F);
    EXPECT_NEAR(interact->aimPosition.y, 6.0F, 0.05F);
    int followers = 0;
    for (Runtime::GameObject* o : scene().RootObjects()) {
        for (auto* f : o->GetComponentsInChildren<RagdollCreatures::FollowMouse>()) {
            ++followers;
            EXPECT_NEAR(f->transform().position().x, -4.0F, 0.05F) << f->gameObject().name();
        }
    }
    EXPECT_EQ(followers, 2);
}

} // namespace

namespace {

TEST_F(PropsSandboxTest, DebugGunAim) {
    const Runtime::Camera* camera = Runtime::Camera::main();
    Runtime::GameObject* gun = nullptr;
    for (Runtime::GameObject* o : scene().RootObjects()) {
        if (o->name() == "Gun") gun = o;
    }
    ASSERT_NE(gun, nullptr);
    interact->nearestInteractable = gun;
    interact->OnInteract({nullptr, Runtime::InputActionPhase::Started, {}});
    for (Runtime::Vector2 target : {Runtime::Vector2{5.0F, 2.5F}, Runtime::Vector2{-15.0F, 2.5F}, Runtime::Vector2{-9.0F, 10.0F}}) {
        input().InjectMousePosition(camera->WorldToScreenPoint(target));
        Frames(60);
        const Runtime::Vector2 from = gun->transform().position();
        const Runtime::Vector2 dir = (target - from).normalized();
        const Runtime::Vector2 barrel = gun->transform().right();
        Runtime::GameObject* hold = gun->transform().parent() ? &gun->transform().parent()->gameObject() : nullptr;
        std::printf("hold %s rot %.1f arm rot %.1f\n", hold ? hold->name().c_str() : "-", hold ? hold->transform().rotation() : 0.0F,
                    hold ? hold->transform().parent()->rotation() : 0.0F);
        std::printf("gun at %.2f %.2f rot %.1f barrel %.2f %.2f want %.2f %.2f scale %.1f %.1f\n", from.x, from.y,
                    gun->transform().rotation(), barrel.x, barrel.y, dir.x, dir.y, gun->transform().localScale().x,
                    gun->transform().localScale().y);
    }
}

} // namespace

namespace {

TEST_F(PropsSandboxTest, DebugFire) {
    const Runtime::Camera* camera = Runtime::Camera::main();
    Runtime::GameObject* gun = nullptr;
    for (Runtime::GameObject* o : scene().RootObjects()) {
        if (o->name() == "Gun") gun = o;
    }
    ASSERT_NE(gun, nullptr);
    interact->nearestInteractable = gun;
    interact->OnInteract({nullptr, Runtime::InputActionPhase::Started, {}});
    input().InjectMousePosition(camera->WorldToScreenPoint({10.0F, 2.5F}));
    Frames(60);
    interact->OnAttack({nullptr, Runtime::InputActionPhase::Started, {}});
    for (int f = 0; f < 20; ++f) {
        Frames(1);
        for (Runtime::GameObject* o : scene().RootObjects()) {
            if (o->name() == "Bullet") std::printf("f%d bullet %.2f %.2f\n", f, o->transform().position().x, o->transform().position().y);
        }
    }
}

} // namespace
