/*
 * Tracks the enabled masks in one shared list, joined on enable and left on disable, and computes
 * each mask's corners in world space from its transform.
 */
#include "runtime/render/sprite_mask.h"

#include <algorithm>

#include "runtime/core/transform.h"

namespace Runtime {
namespace {

std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

} // namespace

std::array<Vector2, 4> SpriteMask::WorldCorners() const {
    const Vector2 h = size * 0.5F;
    const Transform& t = transform();
    return {t.TransformPoint(offset + Vector2{-h.x, -h.y}), t.TransformPoint(offset + Vector2{h.x, -h.y}),
            t.TransformPoint(offset + Vector2{h.x, h.y}), t.TransformPoint(offset + Vector2{-h.x, h.y})};
}

const std::vector<SpriteMask*>& SpriteMask::all() { return Registry(); }

void SpriteMask::OnEnable() { Registry().push_back(this); }

// Erasing keeps the others in enable order; without it the list would hold a dangling pointer
// after destruction.
void SpriteMask::OnDisable() { std::erase(Registry(), this); }

} // namespace Runtime
