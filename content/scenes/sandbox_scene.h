#pragma once
#include <array>

#include "content/prefabs/fighter.h"

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

/// Scene name of the physics sandbox (app flag --sandbox).
inline constexpr const char* kSandboxSceneName = "Sandbox";

/// "Sandbox": the test map with two duellists on the ground and two targets dropped onto the
/// ledges, a camera framing the map and F2 toggling every ragdoll's muscles. The duellists play
/// as in a versus match, each on its own on-screen pad: the left one (an Ally, orange) on W A S D
/// and Space, touch and the first game controller; the right one (an Enemy, blue) on the arrows
/// and Right Ctrl or Return, touch and the second controller. Keys 1 to 6 pick the left one's
/// weapon, 7, 8, 9, 0, - and = the right one's. The targets take no side, each holding a weapon.
void BuildSandboxScene(Runtime::Scene& scene);

/// Builds the sandbox and returns its two duellists, left (orange) first, for scenes that add
/// to it.
std::array<FighterParts, 2> BuildSandboxDuellists(Runtime::Scene& scene);

} // namespace Karvo::Content
