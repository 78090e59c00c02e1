#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Runtime {

/// The physics layer table of the process: names ↔ indices (GameObject::layer holds the index)
/// and which layers collide. At most 16 layers (Box2D's category bits). Main thread only.
/// Defaults: 0 "Default", 1 "Platform", 2 "Border", 3 "Hole"; every pair collides.
class PhysicsLayers {
public:
    /// Box2D has 16 category bits.
    static constexpr int kMaxLayers = 16;
    /// A mask that selects every layer.
    static constexpr int kAllLayers = -1;

    /// The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    /// Names the first unnamed layer (or returns the existing index); -1 and a logged error when full.
    static int Define(std::string_view name);
    /// Mask with the bits of the named layers; unknown names are logged and skipped.
    static int GetMask(std::initializer_list<std::string_view> names);

    /// Whether colliders on layers a and b touch; out-of-range indices are logged and ignored.
    static void SetLayerCollision(int a, int b, bool collide);
    /// Whether layers a and b collide; false for out-of-range indices.
    static bool GetLayerCollision(int a, int b);
    /// Box2D mask bits of a layer's row of the matrix.
    static std::uint16_t CollisionMask(int layer);
    /// A valid index for `layer` (out-of-range values read as 0, logged once per value).
    static int Clamp(int layer);

    /// Bumped on every matrix change; worlds refilter their fixtures when it moves.
    static unsigned version();
    /// Back to the default names and an all-colliding matrix (tests, new sessions).
    static void Reset();
};

} // namespace Runtime
