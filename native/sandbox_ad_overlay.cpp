/*
 * Draws the sandbox ads over the game's picture and takes the pointers meant for them. Draw lays
 * the banners down first and the full-screen test ad on top, reading both from the sandbox on each
 * pass, so no copy of the ads is kept here. Intercept tests presses against the same CloseButton
 * and Panel rectangles that the drawing uses, so the two cannot drift apart. The overlay's own
 * state is two sets of pointer ids, which carry a press from Down to Up even when the ad goes away
 * in between.
 */
#include "native/sandbox_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "native/desktop_sandbox_ads.h"
#include "runtime/core/game_loop.h"
#include "runtime/render/renderer.h"

namespace Karvo::Native {
namespace {

constexpr Runtime::Color kBackdrop = Runtime::Color::Hex(0x0E1320, 0.97F);
constexpr Runtime::Color kPanel = Runtime::Color::Hex(0x24324D);
constexpr Runtime::Color kAccent = Runtime::Color::Hex(0xFFC83D);
constexpr Runtime::Color kText = Runtime::Color::white();
constexpr Runtime::Color kMuted = Runtime::Color::Hex(0xB8C2D6);
constexpr Runtime::Color kBannerFill = Runtime::Color::Hex(0xF4F1E8);
constexpr Runtime::Color kBannerEdge = Runtime::Color::Hex(0x8A8576);
constexpr Runtime::Color kBannerText = Runtime::Color::Hex(0x3A3A3A);

// Points on any of the four edges count as inside.
bool Inside(const Runtime::PixelRect& r, Runtime::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

} // namespace

// The result is a literal or, for an unknown name, a pointer into `network` itself, so it must be
// copied before that string changes or goes.
const char* SandboxAdOverlay::NetworkTitle(const std::string& network) {
    if (network == "ad_mob") {
        return "AdMob";
    }
    if (network == "facebook_ads") {
        return "Facebook Audience Network";
    }
    if (network == "iron_source") {
        return "IronSource";
    }
    if (network == "unity_ads") {
        return "Unity Ads";
    }
    return network.c_str();
}

// The size follows the view's height alone, with half a button left free above and to the right.
// At 1920×1080 the button is 97.2 wide and starts at x 1774.2, y 48.6, clear of the panel, which
// ends at x 1536.
Runtime::PixelRect SandboxAdOverlay::CloseButton(Runtime::Vector2 view) {
    const float size = view.y * 0.09F;
    return {view.x - size * 1.5F, size * 0.5F, size, size};
}

Runtime::PixelRect SandboxAdOverlay::Panel(Runtime::Vector2 view) {
    return {view.x * 0.2F, view.y * 0.2F, view.x * 0.6F, view.y * 0.6F};
}

void SandboxAdOverlay::Draw(Runtime::GameLoop& engine, Runtime::Renderer& renderer) {
    DrawBanners(renderer);
    if (_ads.showing()) {
        DrawTestAd(engine, renderer);
    }
}

void SandboxAdOverlay::DrawBanners(Runtime::Renderer& renderer) {
    // Banners are placed in the output's pixels (what the platform reports as the view size).
    const Runtime::ViewFit& fit = renderer.fit();
    for (const DesktopSandboxAds::Banner& banner : _ads.banners()) {
        if (!banner.visible || !banner.loaded || banner.width <= 0 || banner.height <= 0) {
            continue;
        }
        // The corner is a point and goes through ToView, while a length is only divided by the
        // scale: at scale 2, 640 pixels become 320.
        const Runtime::Vector2 topLeft = fit.ToView({banner.x, banner.y});
        const Runtime::PixelRect rect{topLeft.x, topLeft.y, banner.width / fit.scale, banner.height / fit.scale};
        // The floor of 2 keeps a border on low banners: a height of 50 gives 0.6 and is raised to
        // 2, a height of 250 gives 3.
        const float edge = std::max(2.0F, rect.h * 0.012F);
        renderer.FillRect(rect, kBannerEdge);
        renderer.FillRect({rect.x + edge, rect.y + edge, rect.w - 2 * edge, rect.h - 2 * edge}, kBannerFill);
        // The tighter side sets the letter size: 300×250 gives min(70, 48) = 48, and 320×50 gives
        // min(14, 51.2) = 14.
        const float title = std::min(rect.h * 0.28F, rect.w * 0.16F);
        const float line = title * 0.42F;
        const float top = rect.y + (rect.h - title - line * 1.4F) * 0.5F;
        renderer.DrawText("TEST AD", title, kBannerText, {rect.x, top, rect.w, title}, Runtime::TextAlign::Center);
        renderer.DrawText(std::string(NetworkTitle(banner.network)) + " " + banner.format, line, kBannerText,
                          {rect.x, top + title * 1.05F, rect.w, line}, Runtime::TextAlign::Center);
    }
}

void SandboxAdOverlay::DrawTestAd(Runtime::GameLoop& engine, Runtime::Renderer& renderer) {
    // Needs an ad on screen, which Draw checks before calling.
    const DesktopSandboxAds::Showing& ad = *_ads.showing();
    const Runtime::Vector2 view = engine.viewSize();
    renderer.FillRect({0, 0, view.x, view.y}, kBackdrop);
    const Runtime::PixelRect panel = Panel(view);
    renderer.FillRoundedRect(panel, view.y * 0.03F, kPanel);
    // Text sizes and offsets are written for a view 1080 high and scaled from there: at a height
    // of 720 the 150 title becomes 100.
    const float unit = view.y / 1080.0F;
    renderer.DrawText("TEST AD", 150 * unit, kAccent, {panel.x, panel.y + 50 * unit, panel.w, 150 * unit},
                      Runtime::TextAlign::Center);
    renderer.DrawText(NetworkTitle(ad.network), 64 * unit, kText, {panel.x, panel.y + 230 * unit, panel.w, 64 * unit},
                      Runtime::TextAlign::Center);
    renderer.DrawText(ad.format + "  ·  sandbox", 40 * unit, kMuted, {panel.x, panel.y + 310 * unit, panel.w, 40 * unit},
                      Runtime::TextAlign::Center);
    std::string countdown = "Plays until it is closed";
    // An ad without an end has no finite time left, and converting infinity to int would be
    // undefined, so it keeps the text above.
    if (std::isfinite(ad.secondsLeft)) {
        // Rounded up so that 0 appears only when the time is used up: 4.2 shows 5, 0.1 shows 1,
        // and anything below zero shows 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad.secondsLeft)));
        countdown = (ad.rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
    }
    renderer.DrawText(countdown, 56 * unit, kText, {panel.x, panel.y + 400 * unit, panel.w, 56 * unit},
                      Runtime::TextAlign::Center);
    renderer.DrawText(ad.rewarded ? "Closing early earns no reward" : "Tap the ad to click it", 32 * unit, kMuted,
                      {panel.x, panel.y + 500 * unit, panel.w, 32 * unit}, Runtime::TextAlign::Center);

    const Runtime::PixelRect close = CloseButton(view);
    const Runtime::Vector2 centre{close.x + close.w * 0.5F, close.y + close.h * 0.5F};
    renderer.FillCircle(centre, close.w * 0.5F, kMuted);
    // The smaller disc leaves a ring of the first one visible, 0.06 of the button's width.
    renderer.FillCircle(centre, close.w * 0.44F, kPanel);
    const float arm = close.w * 0.2F;
    renderer.FillCapsule({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}, close.w * 0.05F, kText);
    renderer.FillCapsule({centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm}, close.w * 0.05F, kText);
}

bool SandboxAdOverlay::Intercept(const Runtime::PointerInput& input, Runtime::Vector2 view) {
    const bool captured = _captured.contains(input.pointerId);
    // With no ad up, only pointers pressed on an earlier one are taken. While one is up every
    // pointer is taken, even one pressed before it appeared.
    if (!_ads.showing() && !captured) {
        return false;
    }
    // Pointers come y up; the ad is laid out y down.
    const Runtime::Vector2 at{input.position.x, view.y - input.position.y};
    switch (input.kind) {
    case Runtime::PointerInput::Kind::Down:
        _captured.insert(input.pointerId);
        if (Inside(CloseButton(view), at)) {
            _onClose.insert(input.pointerId);
        } else if (Inside(Panel(view), at)) {
            // A click counts on the press, while closing waits for the release. A press outside
            // both rectangles is swallowed without effect.
            _ads.Click();
        }
        break;
    case Runtime::PointerInput::Kind::Move:
        break;
    case Runtime::PointerInput::Kind::Up:
        // The erase stands first so that the mark goes even when the release lands elsewhere;
        // sliding off the button before letting go cancels the close.
        if (_onClose.erase(input.pointerId) != 0 && Inside(CloseButton(view), at)) {
            _ads.Close();
        }
        _captured.erase(input.pointerId);
        break;
    }
    return true;
}

} // namespace Karvo::Native
