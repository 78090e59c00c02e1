#pragma once
#include <set>
#include <string>

#include "runtime/core/vector2.h"
#include "runtime/render/display.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/event_system.h"

namespace Karvo::Native {
class DesktopSandboxAds;

/// Draws what the sandbox ad networks put on screen over the game, as a phone's SDK views would
/// lie over its activity: banners and the rectangle in their place and size, and the full-screen
/// test ad (network, countdown, close button). While the test ad is up it takes every pointer, as
/// the ad's own screen would: a tap on the close button closes it (no reward before the end), a
/// press elsewhere on it is a click, and no press reaches the game, not even the release of the
/// one that closed it. The last pass of the display; Intercept is the event system's interceptor.
class SandboxAdOverlay : public Runtime::RenderPass {
public:
    /// `ads` must outlive the overlay.
    explicit SandboxAdOverlay(DesktopSandboxAds& ads) : _ads(ads) {}
    void Draw(Runtime::GameLoop& engine, Runtime::Renderer& renderer) override;
    /// True for the pointer input the test ad takes. `view` is the logical view size.
    bool Intercept(const Runtime::PointerInput& input, Runtime::Vector2 view);

    /// Where the close button and the ad's body lie in the logical view (y down).
    static Runtime::PixelRect CloseButton(Runtime::Vector2 view);
    static Runtime::PixelRect Panel(Runtime::Vector2 view);
    /// "AdMob", "Facebook Audience Network", "IronSource", "Unity Ads"; the name itself otherwise.
    static const char* NetworkTitle(const std::string& network);

private:
    void DrawBanners(Runtime::Renderer& renderer);
    void DrawTestAd(Runtime::GameLoop& engine, Runtime::Renderer& renderer);
    DesktopSandboxAds& _ads;
    /// Pointers pressed on the test ad: the rest of their press is the ad's too.
    std::set<int> _captured;
    /// Pointers pressed on the close button.
    std::set<int> _onClose;
};

} // namespace Karvo::Native
