#include <gtest/gtest.h>

#include "content/content_registry.h"
#include "content/scenes/sandbox_scene.h"
#include "game/controller/keyboard_steering.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/physics_layers.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

// The sandbox runs without start-up (no saved data, no registered managers): walking the armed
// fighter through the map and into the others must work with nothing logged as an error.
TEST_F(EngineTest, ArmedSandboxFighterWalksIntoTheOthersWithoutErrors) {
    Runtime::PhysicsLayers::Reset();
    Karvo::Content::RegisterScenes(engine->scenes());
    engine->scenes().LoadScene(Karvo::Content::kSandboxSceneName);
    auto* steering = engine->scenes().FindObjectOfType<Karvo::Controller::KeyboardSteering>();
    ASSERT_NE(steering, nullptr);
    auto* controller = steering->gameObject().GetComponent<Karvo::Controller::RagdollController>();
    ASSERT_NE(controller, nullptr);

    for (int frame = 0; frame < 60 * 8; ++frame) {
        controller->moveVector = {1.0F, 0.0F};
        engine->RunFrame();
    }
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
    Runtime::PhysicsLayers::Reset();
}

} // namespace
