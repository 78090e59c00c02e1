#pragma once

namespace Runtime {

/// Mouse buttons, in SDL's numbering minus one.
enum class MouseButton { Left = 0, Middle, Right, Count };

} // namespace Runtime
