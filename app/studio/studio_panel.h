#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/studio/bridge_message_log.h"
#include "app/studio/frame_timings.h"
#include "runtime/core/color.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/event_system.h"

namespace Runtime {
class GameLoop;
} // namespace Runtime

namespace Karvo::Native {
class DesktopSandboxAds;
} // namespace Karvo::Native

namespace Karvo::App {

/// The studio's inspector, toggled with F1 in any scene and drawn over the game without pausing
/// it (StudioPanelPass): tabs for the ad slots (each format's stack with its states, time left and
/// last result), the last analytics events with their parameters, the last bridge messages
/// (secrets masked) and the frame timings. It reads the services through their public
/// interfaces only. Presses on its panel are its own: they never reach the game. On the
/// desktop the ads tab forces the sandbox networks' next answer. Main thread.
class StudioPanel {
public:
    enum class Tab { Ads, Events, Bridge, Frames };
    struct Line {
        std::string text;
        Runtime::Color color;
        int indent = 0;
    };
    struct Button {
        Runtime::PixelRect rect;
        std::string label;
        std::function<void()> action;
        bool lit = false;
    };

    /// The panel, in logical view pixels (y down).
    static constexpr Runtime::PixelRect kPanel{1040.0F, 12.0F, 868.0F, 1056.0F};
    static constexpr float kLineHeight = 25.0F;
    static constexpr float kTextSize = 19.0F;
    /// Height of a row of buttons at the bottom of the ads tab.
    static constexpr float kButtonRow = 56.0F;
    /// Lines that fit above those rows.
    static constexpr std::size_t kMaxLines = 34;
    /// Top of the tab's lines.
    static constexpr float kContentTop = kPanel.y + 82.0F;
    /// How often the open tab reads its sources again.
    static constexpr double kRefreshSeconds = 0.25;
    static constexpr int kEvents = 12;
    /// Characters of a wrapped line (parameters of an event).
    static constexpr std::size_t kWrapColumns = 70;
    static constexpr int kBridgeMessages = 30;

    /// `sandbox` (may be null) is forced from the ads tab. Watches the engine's input steps and
    /// the bridge while it lives.
    StudioPanel(Runtime::GameLoop& engine, Native::DesktopSandboxAds* sandbox);
    ~StudioPanel();
    StudioPanel(const StudioPanel&) = delete;
    StudioPanel& operator=(const StudioPanel&) = delete;

    bool open() const { return _open; }
    Tab tab() const { return _tab; }
    void Toggle();
    void Select(Tab tab);
    /// A click at `at` (view pixels, y down) on the panel: a tab or a button.
    void Click(Runtime::Vector2 at);

    /// The open tab's text, as last read.
    const std::vector<Line>& lines() const { return _lines; }
    /// The tabs, then the open tab's buttons.
    const std::vector<Button>& buttons() const { return _buttons; }
    const FrameTimings& timings() const { return _timings; }
    static const char* TabName(Tab tab);

private:
    void OnInputStep(std::deque<Runtime::PointerInput>& batch);
    /// Takes presses that land on the panel (and the rest of those presses) out of `batch`.
    void ClaimPresses(std::deque<Runtime::PointerInput>& batch);
    void Refresh();
    void ReadAds();
    void ReadEvents();
    void ReadBridge();
    void ReadFrames();
    void AddForceButtons();
    /// Adds a line of the open tab; past kMaxLines lines are counted, not kept.
    void Add(std::string text, Runtime::Color color, int indent = 0);

    Runtime::GameLoop* _engine;
    Native::DesktopSandboxAds* _sandbox;
    BridgeMessageLog _bridge;
    FrameTimings _timings;
    int _hook = 0;
    bool _open = false;
    Tab _tab = Tab::Ads;
    std::vector<Line> _lines;
    std::vector<Button> _buttons;
    /// Pointers whose press began on the panel: their moves and release are the panel's too.
    std::set<int> _claimed;
    std::chrono::steady_clock::time_point _lastRefresh{};
};

} // namespace Karvo::App
