/*
 * Paints what the panel last built: background, buttons, lines and, on the frames tab, a stacked
 * bar graph of the frame times. Buttons are drawn from the same rectangles that StudioPanel tests
 * clicks against, and nothing in the panel is changed.
 */
#include "app/studio/studio_panel_pass.h"

#include <algorithm>

#include "app/studio/studio_panel.h"
#include "runtime/render/renderer.h"

namespace Karvo::App {
namespace {

using Runtime::Color;
using Runtime::PixelRect;

const Color kPanelColor = Color::Hex(0x0E141C, 0.88F);
const Color kButton = Color::Hex(0x2A3646);
const Color kButtonLit = Color::Hex(0x3D6FB6);
const Color kLabel = Color::Hex(0xFFFFFF);

/// The graph's full height, in seconds of frame.
constexpr double kGraphSeconds = 1.0 / 30.0;
constexpr float kGraphHeight = 320.0F;

} // namespace

void StudioPanelPass::Draw(Runtime::GameLoop&, Runtime::Renderer& renderer) {
    // The shared pointer also keeps the panel alive until this draw ends.
    const std::shared_ptr<const StudioPanel> inspector = _inspector.lock();
    if (!inspector || !inspector->open()) {
        return;
    }
    renderer.FillRoundedRect(StudioPanel::kPanel, 14.0F, kPanelColor);
    for (const StudioPanel::Button& button : inspector->buttons()) {
        renderer.FillRoundedRect(button.rect, 8.0F, button.lit ? kButtonLit : kButton);
        renderer.DrawText(button.label, 22.0F, kLabel, {button.rect.x, button.rect.y + 12.0F, button.rect.w, 28.0F},
                          Runtime::TextAlign::Center);
    }
    float y = StudioPanel::kContentTop;
    const float right = StudioPanel::kPanel.x + StudioPanel::kPanel.w - 16.0F;
    for (const StudioPanel::Line& line : inspector->lines()) {
        const float x = StudioPanel::kPanel.x + 18.0F + 26.0F * static_cast<float>(line.indent);
        renderer.DrawText(line.text, StudioPanel::kTextSize, line.color, {x, y, right - x, StudioPanel::kLineHeight},
                          Runtime::TextAlign::Left);
        y += StudioPanel::kLineHeight;
    }
    if (inspector->tab() == StudioPanel::Tab::Frames) {
        DrawGraph(*inspector, renderer, y + 20.0F);
    }
}

void StudioPanelPass::DrawGraph(const StudioPanel& inspector, Runtime::Renderer& renderer, float top) {
    const PixelRect area{StudioPanel::kPanel.x + 16.0F, top, StudioPanel::kPanel.w - 32.0F, kGraphHeight};
    renderer.FillRect(area, Color::Hex(0x05080C, 0.9F));
    const FrameTimings& timings = inspector.timings();
    const float bar = area.w / static_cast<float>(FrameTimings::kFrames);
    const float bottom = area.y + area.h;
    const auto height = [&](double seconds) {
        // A time's share of 1/30 s, cut at full height: 1/60 s gives half, 160 of 320 pixels.
        return static_cast<float>(std::min(seconds / kGraphSeconds, 1.0)) * area.h;
    };
    // Shifts a partly filled history right, so the newest bar stays at the right edge: with 30
    // samples the first sits in slot 90 and the last in slot 119.
    const std::size_t first = FrameTimings::kFrames - timings.count();
    for (std::size_t i = 0; i < timings.count(); ++i) {
        const FrameTimings::Sample& s = timings.At(i);
        const float x = area.x + bar * static_cast<float>(first + i);
        // Stacked from the bottom: update, physics, render.
        float at = bottom;
        const std::pair<double, Color> parts[] = {{s.update, Color::Hex(0x6CB8FF)},
                                                  {s.physics, Color::Hex(0x7BD88F)},
                                                  {s.render, Color::Hex(0xFFC857)}};
        for (const auto& [seconds, color] : parts) {
            // Also cut to the room left above the parts already drawn: 20 ms of update takes 192
            // pixels, so 20 ms of physics gets 128, not 192, and render gets none.
            const float h = std::min(height(seconds), at - area.y);
            // One pixel of the bar's width, 836 / 120 or about 7, stays free as a gap between
            // frames.
            renderer.FillRect({x, at - h, std::max(bar - 1.0F, 1.0F), h}, color);
            at -= h;
        }
    }
    const float line = bottom - height(1.0 / 60.0);
    renderer.FillRect({area.x, line, area.w, 2.0F}, Color::Hex(0xFF8A65));
}

} // namespace Karvo::App
