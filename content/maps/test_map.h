#pragma once
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace Karvo::Content {

/// Resource path of the test map: a ground split by a hole (a "Hole" trigger below the gap),
/// three raised "Platform" ledges, "Border" walls at both ends (origin on their top edge, so
/// only a limb above the top counts as grounded on them) and a "BottomLocation" marker.
inline constexpr const char* kTestMapPath = "Maps/TestMap";

/// World facts of the test map, for scenes and tests that place things on it.
struct TestMapLayout {
    /// Top surface of the ground, world y.
    static constexpr float groundTop = 0.0F;
    /// Inner faces of the border walls, world x.
    static constexpr float left = -16.0F;
    static constexpr float right = 16.0F;
    /// The hole's gap in the ground, world x.
    static constexpr float holeLeft = -2.0F;
    static constexpr float holeRight = 2.0F;
    /// The bottom marker's y.
    static constexpr float bottom = -12.0F;
    /// Where the camera looks and its half height to show the whole map.
    static constexpr Runtime::Vector2 viewCentre{0.0F, 4.5F};
    static constexpr float viewHalfHeight = 9.5F;
};

/// Builds the test map under `parent` (scene root when null) and returns its root.
Runtime::GameObject& BuildTestMap(Runtime::Transform* parent);

/// Registers kTestMapPath.
void RegisterTestMap();

} // namespace Karvo::Content
