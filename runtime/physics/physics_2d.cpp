/*
 * Static entry points that forward to the physics world of each scene. Calls about a pair of
 * colliders find the world through the scene the colliders are in. Area and line queries walk the
 * loaded scenes, skip those without a world and merge what the others return. Apart from the
 * collision group counter, nothing is stored here; ignored pairs and gravity live in PhysicsWorld,
 * layer pairs in PhysicsLayers.
 */
#include "runtime/physics/physics_2d.h"

#include "runtime/physics/box2d_convert.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_world.h"

namespace Runtime {
namespace {

/// The world both colliders live in, or null (logged when they live in different scenes).
PhysicsWorld* WorldOfPair(Collider2D* a, Collider2D* b) {
    // A null or repeated collider is no pair and passes silently; only a scene mismatch is logged.
    if (a == nullptr || b == nullptr || a == b) {
        return nullptr;
    }
    Scene& scene = a->gameObject().scene();
    if (&scene != &b->gameObject().scene()) {
        Log::Warning("IgnoreCollision between colliders of different scenes has no effect.");
        return nullptr;
    }
    return &scene.physics();
}

} // namespace

void Physics2D::IgnoreCollision(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool ignore) {
    if (PhysicsWorld* world = WorldOfPair(a.get(), b.get())) {
        world->IgnoreCollision(*a.get(), *b.get(), ignore);
    }
}

void Physics2D::IgnoreCollisionFor(const Ref<Collider2D>& a, const Ref<Collider2D>& b, float seconds) {
    if (PhysicsWorld* world = WorldOfPair(a.get(), b.get())) {
        world->IgnoreCollisionFor(*a.get(), *b.get(), seconds);
    }
}

int Physics2D::NewCollisionGroup() {
    static int last = 0;
    // Gives 1 to 32767 and never 0, which Box2D reads as "no group": after 32767, 32767 % 32767 +
    // 1 is 1 again.
    last = last % kMaxCollisionGroup + 1;
    return last;
}

bool Physics2D::GetIgnoreCollision(const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    Collider2D* ca = a.get();
    Collider2D* cb = b.get();
    if (ca == nullptr || cb == nullptr) {
        return false;
    }
    const PhysicsWorld* world = ca->gameObject().scene().physicsIfCreated();
    return world != nullptr && world->IsIgnoring(*ca, *cb);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsLayers::SetLayerCollision(a, b, !ignore); }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> results;
    OverlapCircleNonAlloc(point, radius, results, layerMask);
    return results;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    // Cleared before the engine check, so a reused vector holds no old pointers when 0 is
    // returned.
    results.clear();
    if (!GameLoop::HasCurrent()) {
        return 0;
    }
    for (Scene* scene : GameLoop::Current().scenes().loadedScenes()) {
        if (const PhysicsWorld* world = scene->physicsIfCreated()) {
            // Each world appends to the same vector, so results come in scene order.
            world->OverlapCircle(point, radius, layerMask, results);
        }
    }
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> results;
    OverlapCircleNonAlloc(point, radius, results, layerMask);
    return results.empty() ? nullptr : results.front();
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The length test is on the square: b2_epsilon is about 1.2e-7, so segments shorter than
    // roughly 0.00035 units give an empty hit.
    if (!IsFinite(start) || !IsFinite(end) || (end - start).sqrMagnitude() <= b2_epsilon || !GameLoop::HasCurrent()) {
        return {};
    }
    RaycastHit2D nearest;
    for (Scene* scene : GameLoop::Current().scenes().loadedScenes()) {
        PhysicsWorld* world = scene->physicsIfCreated();
        if (world == nullptr) {
            continue;
        }
        const RaycastHit2D hit = world->Linecast(start, end, layerMask);
        // Fractions compare across worlds because each casts the same segment: a hit at 0.25
        // replaces one at 0.6. On a tie the earlier scene's hit stays.
        if (hit && (!nearest || hit.fraction < nearest.fraction)) {
            nearest = hit;
        }
    }
    return nearest;
}

Vector2 Physics2D::gravity() { return PhysicsWorld::defaultGravity(); }

void Physics2D::SetGravity(Vector2 gravity) {
    // Worlds copy the default only when they are made, so those that already exist are updated one
    // by one below.
    PhysicsWorld::SetDefaultGravity(gravity);
    if (!GameLoop::HasCurrent()) {
        return;
    }
    for (Scene* scene : GameLoop::Current().scenes().loadedScenes()) {
        if (PhysicsWorld* world = scene->physicsIfCreated()) {
            world->SetGravity(gravity);
        }
    }
}

} // namespace Runtime
