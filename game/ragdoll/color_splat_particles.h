#pragma once
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/io/resources.h"
#include "runtime/render/particle_collision_module.h"

namespace Runtime {
class GameObject;
class ParticleSystem;
} // namespace Runtime

namespace RagdollCreatures {

/// On a hit particle system: every particle that lands on something leaves a splat there, in the
/// system's start colour, under `colorSplatParent`. At most maxSplats splats live under one
/// parent; past that the oldest is moved to the new spot, so a long fight keeps the object count
/// flat. Main thread only.
class ColorSplatParticles : public Runtime::Component {
public:
    /// Builds one splat (a SpriteRenderer, usually with a ColorSplat) under a parent.
    Runtime::Resources::Template colorSplatPrefab;
    /// Where the splats go; the scene root when empty.
    Runtime::Ref<Runtime::GameObject> colorSplatParent;
    /// The own particle system, found at creation.
    Runtime::Ref<Runtime::ParticleSystem> particleSystem;
    /// Splats kept under one parent before the oldest is reused.
    int maxSplats = 200;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnParticleCollision(Runtime::ParticleSystem& system, Runtime::GameObject& other);
    /// A new splat, or the oldest one once the parent holds maxSplats.
    Runtime::GameObject* NextSplat();

    std::vector<Runtime::ParticleCollisionEvent> _events;
    int _listener = 0;
};

} // namespace RagdollCreatures
