#pragma once

namespace Karvo::Content {

/// Makes the sandbox's fighters whole (entity, health, locomotion, the map's bottom marker) and
/// lets two people duel on one keyboard: the left fighter (an Ally) on W A S D, Space firing and
/// keys 1 to 6 picking its weapon; the right one (an Enemy) on the arrows, Right Ctrl or Return
/// firing and keys 7, 8, 9, 0, - and = picking its weapon. The targets on the ledges stand by
/// for either side (no side of their own), each holding another weapon.
void InstallSandboxSteering();

} // namespace Karvo::Content
