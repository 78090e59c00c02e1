/*
 * Holds an RGBA colour as four floats and builds one from channel values, a packed hex number or a
 * few presets; nothing here clamps a channel to its range.
 */
#pragma once
#include <cstdint>

namespace Runtime {

/// An RGBA colour with channels in [0, 1].
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0F) : r(r_), g(g_), b(b_), a(a_) {}

    /// From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0F) {
        // 0xFF8000 gives r 1, g 128/255 (about 0.502) and b 0; bits above the low 24 are masked
        // off.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0F, static_cast<float>((rgb >> 8) & 0xFF) / 255.0F,
                static_cast<float>(rgb & 0xFF) / 255.0F, alpha};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Runtime
