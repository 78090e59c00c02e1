/*
 * Turns one use of the charge into a launched copy for each glove object, and spreads the charge's
 * tint over the glove sprites. The two lists are matched by index. Fire begins and ends the use
 * within one call.
 */
#include "game/controller/fire_boxers.h"

#include <cstddef>

#include "game/entities/flyer.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Controller {

void FireBoxers::SetActive(bool value) {
    // The base tints `sprite`, which a glove skill leaves empty.
    WeaponSkill::SetActive(value);
    // Sized before the loop so that _outlines[i] exists for each sprite reached; with two gloves
    // and one sprite, only the first sprite is tinted.
    _outlines.resize(sprites.size());
    for (std::size_t i = 0; i < boxers.size() && i < sprites.size(); ++i) {
        if (Runtime::SpriteRenderer* glove = sprites[i].get()) {
            Show(*glove, value, _outlines[i]);
        }
    }
}

void FireBoxers::Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) {
    if (!TryUse()) {
        return;
    }
    const Runtime::GameObject* first = boxers.empty() ? nullptr : boxers.front().get();
    for (const auto& ref : boxers) {
        Runtime::GameObject* glove = ref.get();
        if (glove == nullptr) {
            continue;
        }
        if (first != nullptr) {
            // Both fly the same way.
            glove->transform().SetRotation(first->transform().rotation());
        }
        // Read after the rotation is copied, so the gloves share one direction; if the first glove
        // is gone, each keeps its own.
        const Runtime::Vector2 d = -glove->transform().up();
        Engine::Entities::Flyer* flying = Engine::Entities::Flyer::Spawn(
            boxerPrefab, glove->transform().position() + d * kSpawnDistance, glove->transform().rotation(), type, faction,
            damage);
        if (flying == nullptr) {
            // A failed spawn skips only this glove; the others still launch and EndUse still runs.
            continue;
        }
        if (auto* body = flying->GetComponent<Runtime::Rigidbody2D>()) {
            body->SetVelocity(d.normalized() * bulletSpeed);
        }
    }
    EndUse();
}

} // namespace Karvo::Controller
