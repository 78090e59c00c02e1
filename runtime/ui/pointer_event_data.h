#pragma once
#include "runtime/core/vector2.h"

namespace Runtime {

/// One pointer event (press, drag or release) as handed to UI handlers.
/// Positions are screen pixels with the origin at the bottom-left corner, y up, so a canvas
/// point times the canvas scale factor is directly comparable.
struct PointerEventData {
    /// No pointer (what a widget stores when it tracks none).
    static constexpr int kNone = -1;
    /// The mouse; touch fingers count up from 0, virtual pointers from kFirstVirtual.
    static constexpr int kMouse = -2;
    static constexpr int kFirstVirtual = 1000;

    int pointerId = kNone;
    /// Where the pointer is now.
    Vector2 position{};
    /// Where it went down.
    Vector2 pressPosition{};
    /// Movement since the previous event of this pointer.
    Vector2 delta{};
};

} // namespace Runtime
