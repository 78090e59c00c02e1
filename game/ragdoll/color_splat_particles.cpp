/*
 * Turns particle collisions into splat objects. Awake subscribes to the particle system on the
 * same object and OnDestroy unsubscribes. In between, a reported collision is expanded into its
 * contact events, and each event takes a splat from NextSplat, which is placed at the contact and
 * tinted.
 */
#include "game/ragdoll/color_splat_particles.h"

#include "game/ragdoll/color_splat.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"

namespace RagdollCreatures {

void ColorSplatParticles::Awake() {
    particleSystem = GetComponent<Runtime::ParticleSystem>();
    if (Runtime::ParticleSystem* system = particleSystem.get()) {
        _listener = system->OnParticleCollision.AddListener(
            [this](Runtime::ParticleSystem& s, Runtime::GameObject& other) { OnParticleCollision(s, other); });
    }
}

void ColorSplatParticles::OnDestroy() {
    if (Runtime::ParticleSystem* system = particleSystem.get()) {
        // The listener captures this component, so it must not stay registered on a system that
        // outlives it.
        system->OnParticleCollision.RemoveListener(_listener);
    }
}

void ColorSplatParticles::OnParticleCollision(Runtime::ParticleSystem& system, Runtime::GameObject& other) {
    if (!colorSplatPrefab) {
        return;
    }
    const Runtime::Color color = system.startColor;
    _events.clear();
    system.GetCollisionEvents(other, _events);
    for (const Runtime::ParticleCollisionEvent& e : _events) {
        Runtime::GameObject* splat = NextSplat();
        if (splat == nullptr) {
            return;
        }
        splat->transform().SetPosition(e.intersection);
        if (auto* sprite = splat->GetComponent<Runtime::SpriteRenderer>()) {
            sprite->color = color;
        }
    }
}

Runtime::GameObject* ColorSplatParticles::NextSplat() {
    Runtime::GameObject* parent = colorSplatParent.get();
    Runtime::Transform* under = parent != nullptr ? &parent->transform() : nullptr;
    // Reuse needs a parent whose children can be counted; without one, or with maxSplats at 0 or
    // below, each call builds a new splat.
    if (under != nullptr && maxSplats > 0 && under->childCount() >= maxSplats) {
        // The oldest is the first child; moving it to the end keeps the order oldest first.
        Runtime::Transform& oldest = under->GetChild(0);
        oldest.SetAsLastSibling();
        // A splat that has not started yet gets its random look from its own Start, so only
        // started ones are redrawn here.
        if (auto* look = oldest.gameObject().GetComponent<ColorSplat>(); look != nullptr && look->started()) {
            look->Randomize();
        }
        return &oldest.gameObject();
    }
    Runtime::GameObject& made = colorSplatPrefab(under);
    made.transform().SetRotation(0.0F);
    return &made;
}

} // namespace RagdollCreatures
