/*
 * Plays a particle burst in the struck limb's colour where a bullet touches it. doColorSplat
 * filters the contacts and hands the first contact point to Splat, which gets a system from
 * SystemFor, then places, turns and plays it. Limbs of equal colour share one system, so a new hit
 * moves the same object.
 */
#include "game/ragdoll/color_splat_system.h"

#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"

namespace RagdollCreatures {

void ColorSplatSystem::doColorSplat(RagdollLimb& limb, const Runtime::Collision2D& contact) {
    if (!contact.collider->gameObject().CompareTag(kBulletTag) || contact.contactCount == 0) {
        return;
    }
    Splat(limb, contact.GetContact(0).point, contact.transform().rotation());
}

void ColorSplatSystem::Splat(const RagdollLimb& limb, Runtime::Vector2 point, float rotation) {
    const Runtime::SpriteRenderer* sprite = limb.sprite();
    if (sprite == nullptr) {
        return;
    }
    const Runtime::Color color = sprite->color;
    Runtime::ParticleSystem* system = SystemFor(color);
    if (system == nullptr) {
        return;
    }
    // ColorSplatParticles reads the start colour when a particle lands, so the stains take this
    // colour too.
    system->startColor = color;
    system->transform().SetPosition(point);
    system->transform().SetRotation(rotation);
    system->Play();
}

// One flag covers both problems, so only the first one met is logged.
void ColorSplatSystem::ReportOnce(const char* problem) {
    if (!_reported) {
        _reported = true;
        Runtime::Log::Error("ColorSplatSystem on '" + gameObject().name() + "' " + problem + "; hits make no splats.");
    }
}

Runtime::ParticleSystem* ColorSplatSystem::SystemFor(Runtime::Color color) {
    // The lookup adds an empty entry for a new colour; an empty reference falls through and a
    // system is built.
    if (Runtime::ParticleSystem* kept = systems[color].get()) {
        return kept;
    }
    if (!hitParticleSystemPrefab) {
        ReportOnce("has no hit particle template");
        return nullptr;
    }
    Runtime::GameObject& made = hitParticleSystemPrefab(&transform());
    auto* system = made.GetComponent<Runtime::ParticleSystem>();
    if (system == nullptr) {
        ReportOnce("has a hit particle template without a ParticleSystem");
        // The built object already hangs under this one; if it were kept, each further hit would
        // add another useless child.
        Runtime::Destroy(made);
        return nullptr;
    }
    systems[color] = system;
    return system;
}

} // namespace RagdollCreatures
