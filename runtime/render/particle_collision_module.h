#pragma once
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/physics/physics_layers.h"

namespace Runtime {

class Collider2D;
class GameObject;

/// One particle meeting a collider.
struct ParticleCollisionEvent {
    /// Where the particle's path met the collider's surface, world units.
    Vector2 intersection{};
    /// The surface normal there.
    Vector2 normal{};
    /// The particle's velocity just before, units per second.
    Vector2 velocity{};
    /// The collider met (empty once destroyed).
    Ref<Collider2D> collider;
};

/// How a particle system's particles meet the physics world: each step of a particle is a line
/// cast against the solid colliders of `collidesWith`; at a hit the particle stops on the
/// surface, bounces off it with `bounce` of its speed and loses `lifetimeLoss` of its lifetime,
/// and the hit is recorded for the system's collision report. Main thread only.
class ParticleCollisionModule {
public:
    /// Off by default: particles fly through everything.
    bool enabled = false;
    /// Layer mask of what particles hit.
    int collidesWith = PhysicsLayers::kAllLayers;
    /// Share of the speed kept after a hit, 0 (stops dead) to 1.
    float bounce = 0.0F;
    /// Share of the lifetime a hit takes away; 1 ends the particle at its first hit.
    float lifetimeLoss = 0.0F;

    /// Moves one particle by `velocity` × `dt`, meeting the world on the way when enabled.
    void Move(Vector2& position, Vector2& velocity, float& age, float lifetime, float dt);

    /// Forgets the hits of the last frame (start of the system's update).
    void BeginFrame() { _events.clear(); }
    /// This frame's hits, in the order they happened.
    const std::vector<ParticleCollisionEvent>& events() const { return _events; }
    /// Objects hit this frame, each once, in the order they were first hit.
    void HitObjects(std::vector<GameObject*>& out) const;
    /// Appends this frame's hits on `object`'s colliders; returns how many.
    int EventsWith(const GameObject& object, std::vector<ParticleCollisionEvent>& out) const;

private:
    std::vector<ParticleCollisionEvent> _events;
};

} // namespace Runtime
