#pragma once
#include "content/prefabs/fighter_variants.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"

namespace KarvoTest {

/// The fighter templates registered and a long flat platform at y = 0, one fixed step per frame.
inline void SetUpFighterArena(Runtime::GameLoop& engine) {
    Runtime::PhysicsLayers::Reset();
    engine.SetTargetFrameRate(50);
    Karvo::Content::RegisterFighterVariants();
    Runtime::GameObject& g = engine.scenes().activeScene().CreateGameObject("Ground");
    g.layer = Runtime::PhysicsLayers::NameToLayer("Platform");
    g.transform().SetPosition({0.0F, -0.5F});
    g.AddComponent<Runtime::BoxCollider2D>().SetSize({400.0F, 1.0F});
}

} // namespace KarvoTest
