#pragma once
#include "runtime/core/color.h"

namespace Karvo::Content::Palette {

inline constexpr Runtime::Color Night = Runtime::Color::Hex(0x141B2D);
inline constexpr Runtime::Color Dusk = Runtime::Color::Hex(0x1F2A44);
inline constexpr Runtime::Color Ink = Runtime::Color::Hex(0x0B0F1A);
inline constexpr Runtime::Color Cream = Runtime::Color::Hex(0xF4EBD9);
inline constexpr Runtime::Color Ember = Runtime::Color::Hex(0xFF7A3D);
inline constexpr Runtime::Color Gold = Runtime::Color::Hex(0xFFC857);
inline constexpr Runtime::Color Sky = Runtime::Color::Hex(0x5DA9E9);
inline constexpr Runtime::Color Muted = Runtime::Color::Hex(0x8A93A8);

} // namespace Karvo::Content::Palette
