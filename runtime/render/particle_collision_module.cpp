/*
 * Moves particles in straight steps against the physics colliders and logs each hit for the frame.
 * Move appends to _events, and HitObjects and EventsWith search that log by object, passing over
 * colliders that are gone. BeginFrame must clear it before a frame's moves, or old hits are
 * reported again.
 */
#include "runtime/render/particle_collision_module.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"

namespace Runtime {
namespace {

// Off the surface after a hit, so the next cast does not start inside the shape.
constexpr float kSkin = 1e-3F;

} // namespace

void ParticleCollisionModule::Move(Vector2& position, Vector2& velocity, float& age, float lifetime, float dt) {
    const Vector2 next = position + velocity * dt;
    if (!enabled) {
        position = next;
        return;
    }
    const RaycastHit2D hit = Physics2D::Linecast(position, next, collidesWith);
    if (!hit) {
        position = next;
        return;
    }
    // Recorded before the bounce changes `velocity`, so the event keeps the incoming one.
    _events.push_back({hit.point, hit.normal, velocity, Ref<Collider2D>(hit.collider)});
    // The rest of the step is dropped, so one call makes at most one hit.
    position = hit.point + hit.normal * kSkin;
    // Velocity (3, -4) on normal (0, 1) reflects to (3, 4); bounce 0.5 then leaves (1.5, 2).
    const Vector2 reflected = velocity - hit.normal * (2.0F * Vector2::Dot(velocity, hit.normal));
    velocity = reflected * Mathf::Clamp01(bounce);
    age += lifetime * Mathf::Clamp01(lifetimeLoss);
}

void ParticleCollisionModule::HitObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const ParticleCollisionEvent& e : _events) {
        Collider2D* c = e.collider.get();
        if (c != nullptr && std::find(out.begin(), out.end(), &c->gameObject()) == out.end()) {
            out.push_back(&c->gameObject());
        }
    }
}

int ParticleCollisionModule::EventsWith(const GameObject& object, std::vector<ParticleCollisionEvent>& out) const {
    int n = 0;
    for (const ParticleCollisionEvent& e : _events) {
        if (const Collider2D* c = e.collider.get(); c != nullptr && &c->gameObject() == &object) {
            out.push_back(e);
            ++n;
        }
    }
    return n;
}

} // namespace Runtime
