#pragma once
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace RagdollCreatures {
class ColorSplatSystem;
class RagdollCreature;
} // namespace RagdollCreatures

namespace Karvo::Content {

/// Splats kept per map before the oldest is reused.
inline constexpr int kMaxSplatsPerMap = 200;

/// Adds the tags the props use ("Bullet", "Equipable") to the engine's tag table.
void RegisterPropTags();

/// A "ColorSplats" child of `map` with the splat system: bursts in the hit limb's colour whose
/// drops fall, land on the map's solids and stain them (under a "Splats" child, at most
/// kMaxSplatsPerMap).
RagdollCreatures::ColorSplatSystem& AddColorSplats(Runtime::GameObject& map);

/// Lets splats show on a solid piece: a sprite mask of its shape (`size` around `offset`).
void AddSplatMask(Runtime::GameObject& solid, Runtime::Vector2 size, Runtime::Vector2 offset);

/// Connects a body's limb contacts and weapon hits to the splat system of its scene (when there
/// is one at that moment): bullets splat at their contact, hits at their hit point.
void ConnectColorSplats(RagdollCreatures::RagdollCreature& body);

} // namespace Karvo::Content
