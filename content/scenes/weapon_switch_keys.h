#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class Ragdoll;

namespace Karvo::Content {

/// Sandbox keys 1 to 6 equip the weapons in WeaponType order (Boxer to Axe) on one fighter.
/// Reads the display's keyboard; does nothing without a display. Main thread only.
class WeaponSwitchKeys : public Runtime::Component {
public:
    /// The fighter whose weapon the keys pick.
    Runtime::Ref<Ragdoll> fighter;

    void Update() override;
};

} // namespace Karvo::Content
