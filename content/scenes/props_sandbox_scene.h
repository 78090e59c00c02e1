#pragma once

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

/// Scene name of the props playground (app flag --sandbox props).
inline constexpr const char* kPropsSandboxSceneName = "PropsSandbox";

/// "PropsSandbox": the fighter sandbox with props. The orange fighter aims its right arm at
/// the mouse and can pick up a gun and a club lying on the ground (E picks up the nearest or
/// drops what it holds), fires a held gun (left click or F; every report of the action fires:
/// press and release give three shots), grabs with both hands while G is held, and Q or a right
/// click sets off an explosion at the mouse. A lift goes up and down in the hole. Bullets
/// and weapon hits splat the hit limb's colour, and the drops stain the walls and ledges.
void BuildPropsSandboxScene(Runtime::Scene& scene);

} // namespace Karvo::Content
