#pragma once
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/raycast_hit_2d.h"

namespace Runtime {

class Collider2D;

/// Scene-wide physics queries and settings over the running engine's loaded scenes. Main thread only.
class Physics2D {
public:
    /// Every layer, for layer masks.
    static constexpr int AllLayers = PhysicsLayers::kAllLayers;

    /// Stops (ignore) or restores contacts between two colliders, also when they touch now (the
    /// contact ends on the next step; a restored overlapping pair begins again shortly after).
    /// A destroyed or empty collider makes it a no-op, so a delayed undo is always safe.
    static void IgnoreCollision(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool ignore = true);
    /// IgnoreCollision for `seconds` of game time: restored before the first physics step after.
    static void IgnoreCollisionFor(const Ref<Collider2D>& a, const Ref<Collider2D>& b, float seconds);
    /// Whether the pair is ignored (or shares a collision group); false for destroyed colliders.
    static bool GetIgnoreCollision(const Ref<Collider2D>& a, const Ref<Collider2D>& b);
    /// The largest collision group (Box2D keeps groups in 16 bits).
    static constexpr int kMaxCollisionGroup = 32767;
    /// A collision group for Collider2D::SetCollisionGroup, 1 to kMaxCollisionGroup: each call the
    /// next, starting over after the last (a group is only shared by mistake when one outlives
    /// 32767 newer ones).
    static int NewCollisionGroup();
    /// Same as PhysicsLayers::SetLayerCollision(a, b, !ignore).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    /// Colliders overlapping the circle (world units) on layers in `layerMask`, triggers included,
    /// each once. The pointers are valid until the end of the frame; hold Refs to keep them longer.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    /// As OverlapCircleAll into a reused vector (cleared first); returns the count.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask = AllLayers);
    /// The first overlapping collider, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);

    /// The first non-trigger collider on layers in `layerMask` that the segment from `start` to
    /// `end` (world units) enters, over every loaded scene; an empty hit when none, or when the
    /// segment has no length or is not finite. A segment starting inside a shape does not hit it.
    /// A collider counts on the layer its shapes are filtered with: the one it was built on,
    /// refreshed before each physics step.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);

    /// Gravity of the loaded scenes' worlds and of worlds made later, m/s².
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
};

} // namespace Runtime
