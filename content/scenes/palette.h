/*
 * Named colours shared by the scene builders, so a change here recolours each place that uses the
 * name. They are compile-time constants written as 0xRRGGBB.
 */
#pragma once
#include "runtime/core/color.h"

namespace Karvo::Content::Palette {

inline constexpr Runtime::Color Night = Runtime::Color::Hex(0x141B2D);
inline constexpr Runtime::Color Dusk = Runtime::Color::Hex(0x1F2A44);
inline constexpr Runtime::Color Ink = Runtime::Color::Hex(0x0B0F1A);
inline constexpr Runtime::Color Cream = Runtime::Color::Hex(0xF4EBD9);
// Read in pairs: red 0xFF = 255, green 0x7A = 122, blue 0x3D = 61.
inline constexpr Runtime::Color Ember = Runtime::Color::Hex(0xFF7A3D);
inline constexpr Runtime::Color Gold = Runtime::Color::Hex(0xFFC857);
inline constexpr Runtime::Color Sky = Runtime::Color::Hex(0x5DA9E9);
inline constexpr Runtime::Color Muted = Runtime::Color::Hex(0x8A93A8);
inline constexpr Runtime::Color Grass = Runtime::Color::Hex(0x4CC26B);
inline constexpr Runtime::Color Ruby = Runtime::Color::Hex(0xE5484D);
inline constexpr Runtime::Color Violet = Runtime::Color::Hex(0x8C6CF0);
/// Popup panels: the body, its rim and the well behind rows of content.
inline constexpr Runtime::Color PanelBody = Runtime::Color::Hex(0x26314F);
// Brighter than the body in each channel, while the well is darker in each; keep that order or the
// panel's layers blur together.
inline constexpr Runtime::Color PanelRim = Runtime::Color::Hex(0x3B4A73);
inline constexpr Runtime::Color PanelWell = Runtime::Color::Hex(0x1A2238);

} // namespace Karvo::Content::Palette
