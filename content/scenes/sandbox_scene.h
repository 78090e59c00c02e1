#pragma once
#include <functional>

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

struct FighterBodyParts;

/// Scene name of the physics sandbox (app flag --sandbox).
inline constexpr const char* kSandboxSceneName = "Sandbox";

/// Called for every fighter the sandbox drops (index 0 and 1 are the duellists on the ground,
/// left and right; 2 and 3 the targets on the ledges); the place to attach steering to the
/// sandbox's fighters. Unset: the fighters only stand.
using SandboxFighterHook = std::function<void(FighterBodyParts& fighter, int index)>;
void SetSandboxFighterHook(SandboxFighterHook hook);

/// "Sandbox": the test map, two duellists and two targets dropped onto it, a camera framing the
/// map and F2 toggling every ragdoll's muscles.
void BuildSandboxScene(Runtime::Scene& scene);

} // namespace Karvo::Content
