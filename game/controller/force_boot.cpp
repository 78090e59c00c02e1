/*
 * Pushes a set of bodies with impulses, either a force passed in or a kick worked out from the
 * mover.
 */
#include "game/controller/force_boot.h"

#include "runtime/core/game_object.h"
#include "runtime/physics/rigidbody_2d.h"

// Each body takes the full force, not a share: three boots at 60 receive 180 N·s together.
void ForceBoot::AddForce(Runtime::Vector2 force) {
    for (const auto& boot : boots) {
        if (Runtime::Rigidbody2D* body = boot.get()) {
            body->AddForce(force, Runtime::ForceMode2D::Impulse);
        }
    }
}

void ForceBoot::Fire(Engine::Entities::WeaponType, Engine::Entities::FactionType, float) {
    const Runtime::GameObject* m = mover.get();
    if (m == nullptr) {
        return;
    }
    AddForce(m->transform().up() * -forceSpeed);
}
