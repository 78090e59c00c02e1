#pragma once

namespace Karvo::Content {

/// Makes the sandbox's fighters whole (entity, health, locomotion, the map's bottom marker) and
/// lets the keyboard steer the first one (arrows or WASD, Space fires,
/// keys 1 to 6 pick its weapon); each fighter holds a different weapon.
void InstallSandboxSteering();

} // namespace Karvo::Content
