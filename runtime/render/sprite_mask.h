#pragma once
#include <array>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Runtime {

/// How a sprite meets the sprite masks.
enum class SpriteMaskInteraction {
    /// Drawn whole, masks or not.
    None,
    /// Drawn only where it covers an enabled mask (outside every mask it does not show).
    VisibleInsideMask,
};

/// An invisible rectangle that sprites with VisibleInsideMask show through: `size` around
/// `offset` in local units, turned and scaled with the transform. Masks of every engine and
/// every sorting order act on every masked sprite. Main thread only.
class SpriteMask : public Component {
public:
    /// Local units.
    Vector2 size{1.0F, 1.0F};
    Vector2 offset{};

    /// The four world corners, counter-clockwise.
    std::array<Vector2, 4> WorldCorners() const;

    /// Enabled masks of every engine, in enable order (render pass).
    static const std::vector<SpriteMask*>& all();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Runtime
