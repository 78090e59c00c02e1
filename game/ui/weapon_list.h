#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Karvo::UI {

/// The weapon previews of a set-up screen, one object per WeaponType value (Random first);
/// exactly one is shown. Main thread only.
class WeaponList : public Runtime::Component {
public:
    // Scene data.
    std::vector<Runtime::Ref<Runtime::GameObject>> list;

    /// Shows entry `type` only; a value outside the list shows none (one error line).
    void Show(std::int32_t type);
    std::int32_t Count() const { return static_cast<std::int32_t>(list.size()); }

    /// `current` stepped by `delta` through 0 … count-1, wrapping at both ends; 0 for an empty range.
    static std::int32_t Step(std::int32_t current, std::int32_t delta, std::int32_t count);
};

} // namespace Karvo::UI
