#pragma once
#include <array>

#include "game/entities/weapon_kind.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class Ragdoll;

namespace Karvo::Content {

/// Sandbox weapon keys: one key per real weapon kind equips that kind (in kWeaponKinds order) on
/// one fighter. Reads the display's keyboard; does nothing without a display. Main thread only.
class WeaponSwitchKeys : public Runtime::Component {
public:
    using Keys = std::array<int, Engine::Entities::kRealWeaponKindCount>;
    /// 1 to 6.
    static constexpr Keys kLeftHand{'1', '2', '3', '4', '5', '6'};
    /// 7, 8, 9, 0, - and =.
    static constexpr Keys kRightHand{'7', '8', '9', '0', '-', '='};

    /// The fighter whose weapon the keys pick.
    Runtime::Ref<Ragdoll> fighter;
    Keys keys = kLeftHand;

    void Update() override;
};

} // namespace Karvo::Content
