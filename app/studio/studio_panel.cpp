/*
 * Turns ad, analytics, bridge and timing data into lines of text and buttons for another class to
 * draw, and handles the clicks on them. The engine's input hook drives it: each step samples the
 * timings and checks F1, then, while open, claims the panel's presses and reads the open tab again
 * once the interval has passed. Refresh empties both lists and rebuilds them through the Read
 * methods, which write through Add. The lists are snapshots, so a change made by a click shows
 * only after the Refresh that follows it.
 */
#include "app/studio/studio_panel.h"

#include <cstdio>
#include <ctime>

#include "game/manager/ads_manager.h"
#include "game/manager/service_locator.h"
#include "native/desktop_sandbox_ads.h"
#include "runtime/core/game_loop.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "sdk/analytics_store.h"
#include "services/ads/ad_status.h"
#include "services/ads/i_ads_manager.h"

namespace Karvo::App {
namespace {

using Runtime::Color;
using Load = Native::SandboxAdAnswer::Load;
using Show = Native::SandboxAdAnswer::Show;

const Color kText = Color::Hex(0xE8EEF5);
const Color kDim = Color::Hex(0x9AA8B8);
const Color kHeading = Color::Hex(0xFFC857);
const Color kGood = Color::Hex(0x7BD88F);
const Color kBusy = Color::Hex(0x6CB8FF);
const Color kWarn = Color::Hex(0xFF8A65);

// The order here is the order on screen. A new tab also needs a case in TabName and in Refresh,
// and room: these four reach from x 1056 to 1880 in a panel that ends at 1908.
constexpr StudioPanel::Tab kTabs[] = {StudioPanel::Tab::Ads, StudioPanel::Tab::Events, StudioPanel::Tab::Bridge,
                                    StudioPanel::Tab::Frames};

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Matches the state texts of the ad layers letter for letter. A state worded differently gets the
// plain colour, so a new or reworded one must be added here to stand out.
Color StateColor(const std::string& state) {
    if (state == "loaded") {
        return kGood;
    }
    if (state == "loading" || state == "showing") {
        return kBusy;
    }
    if (state == "capped" || state == "load capped" || state == "waiting for retry" || state == "no ad" ||
        state == "not set") {
        return kWarn;
    }
    return kText;
}

/// One line per layer: "policy — waiting for retry 3.2 s · last completed".
std::string StatusText(const Quill::AdStatus& status) {
    std::string text = status.layer;
    if (!status.network.empty()) {
        // The id comes masked; its first characters are enough to tell units apart here.
        const std::string id = status.id.size() > 10 ? status.id.substr(0, 10) + "…" : status.id;
        text += " " + status.network + (id.empty() ? "" : " " + id);
    }
    if (!status.state.empty()) {
        text += " — " + status.state;
    }
    // A negative secondsLeft leaves the time out, while zero still prints as "0.0 s".
    if (status.secondsLeft >= 0.0) {
        text += " " + Fixed(status.secondsLeft, 1) + " s";
    }
    if (!status.lastResult.empty()) {
        text += " · last " + status.lastResult;
    }
    return text;
}

const char* LoadName(Load load) {
    switch (load) {
    case Load::Fill: return "fill";
    case Load::NoFill: return "no fill";
    case Load::Never: return "never";
    }
    return "?";
}

const char* ShowName(Show show) {
    switch (show) {
    case Show::Watch: return "watch";
    case Show::FailToShow: return "fail to show";
    case Show::CloseEarly: return "close early";
    case Show::Never: return "never";
    }
    return "?";
}

std::string ClockText(std::int64_t timeMs) {
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Left and top edges count as inside, right and bottom ones do not, so rectangles that merely
// touch never share a point. For kPanel, x = 1040 is in and x = 1908 is out.
bool Inside(const Runtime::PixelRect& r, Runtime::Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

} // namespace

// Both pointers are borrowed. The engine must outlive the panel, whose destructor still uses it to
// remove the hook; the hook captures this and must not run after the panel is gone.
StudioPanel::StudioPanel(Runtime::GameLoop& engine, Native::DesktopSandboxAds* sandbox)
    : _engine(&engine), _sandbox(sandbox) {
    _hook = _engine->eventSystem().AddBatchHook([this](std::deque<Runtime::PointerInput>& b) { OnInputStep(b); });
}

StudioPanel::~StudioPanel() { _engine->eventSystem().RemoveBatchHook(_hook); }

const char* StudioPanel::TabName(Tab tab) {
    switch (tab) {
    case Tab::Ads: return "ADS";
    case Tab::Events: return "EVENTS";
    case Tab::Bridge: return "BRIDGE";
    case Tab::Frames: return "FRAMES";
    }
    return "?";
}

void StudioPanel::Toggle() {
    _open = !_open;
    _claimed.clear();
    if (_open) {
        Refresh();
    }
}

void StudioPanel::Select(Tab tab) {
    _tab = tab;
    Refresh();
}

void StudioPanel::Click(Runtime::Vector2 at) {
    for (const Button& button : _buttons) {
        if (Inside(button.rect, at)) {
            // The action may rebuild the buttons: keep it while it runs.
            const std::function<void()> action = button.action;
            // A tab button's action ends in a Refresh that empties _buttons, so the loop must not
            // go on after this call. The Refresh below then shows what the action changed, such as
            // a newly lit button.
            action();
            Refresh();
            return;
        }
    }
}

void StudioPanel::OnInputStep(std::deque<Runtime::PointerInput>& batch) {
    // Sampled every frame, open or not, so the graph is full when it opens.
    _timings.Take(*_engine);
    // Checked before the test for being open, since the same key opens the panel.
    if (Runtime::Display* display = _engine->display(); display != nullptr && display->input().GetKeyDown(Runtime::KeyCode::F1)) {
        Toggle();
    }
    if (!_open) {
        return;
    }
    ClaimPresses(batch);
    if (std::chrono::steady_clock::now() - _lastRefresh >= std::chrono::duration<double>(kRefreshSeconds)) {
        Refresh();
    }
}

void StudioPanel::ClaimPresses(std::deque<Runtime::PointerInput>& batch) {
    const float viewHeight = _engine->viewSize().y;
    // The predicate has side effects and relies on the batch being walked in order: a Down claims
    // its pointer before its own Up is tested, so a full click inside one batch is removed whole.
    std::erase_if(batch, [&](const Runtime::PointerInput& input) {
        // Virtual pointers press their joysticks wherever they are.
        if (input.target) {
            return false;
        }
        // Input positions have y up, the panel's rectangles y down. In a view 1080 high, y = 1030
        // becomes 50, which falls in the tab row at 26 to 78.
        const Runtime::Vector2 at{input.position.x, viewHeight - input.position.y};
        if (input.kind == Runtime::PointerInput::Kind::Down && Inside(kPanel, at)) {
            _claimed.insert(input.pointerId);
            Click(at);
            return true;
        }
        // Moves and releases are judged by where the press began, not by where they are: a drag
        // that starts in the game and crosses the panel stays the game's.
        if (!_claimed.contains(input.pointerId)) {
            return false;
        }
        if (input.kind == Runtime::PointerInput::Kind::Up) {
            _claimed.erase(input.pointerId);
        }
        return true;
    });
}

// With kMaxLines at 34, the first 33 lines are kept as given, the 34th call leaves the notice in
// place of its text, and later calls do nothing until Refresh clears the list.
void StudioPanel::Add(std::string text, Color color, int indent) {
    if (_lines.size() + 1 < kMaxLines) {
        _lines.push_back({std::move(text), color, indent});
    } else if (_lines.size() + 1 == kMaxLines) {
        _lines.push_back({"… more than fits the panel", kDim, 0});
    }
}

void StudioPanel::Refresh() {
    _lastRefresh = std::chrono::steady_clock::now();
    _lines.clear();
    _buttons.clear();
    float x = kPanel.x + 16.0F;
    for (const Tab tab : kTabs) {
        _buttons.push_back({{x, kPanel.y + 14.0F, 200.0F, 52.0F}, TabName(tab), [this, tab] { Select(tab); }, tab == _tab});
        x += 208.0F;
    }
    switch (_tab) {
    case Tab::Ads: ReadAds(); break;
    case Tab::Events: ReadEvents(); break;
    case Tab::Bridge: ReadBridge(); break;
    case Tab::Frames: ReadFrames(); break;
    }
}

void StudioPanel::ReadAds() {
    using Manager::AdsManager;
    const auto ads = Manager::ServiceLocator::ServiceAvailable<AdsManager>()
                         ? Manager::ServiceLocator::GetService<AdsManager>()
                         : nullptr;
    const std::shared_ptr<Quill::IAdsManager> library = ads ? ads->adsManager() : nullptr;
    if (!library) {
        Add("The ads service has not started yet.", kDim);
    } else {
        Add(std::string("Game request: ") + (ads->AdShowing() ? "an ad is up (the game waits)" : "none"),
            ads->AdShowing() ? kBusy : kText);
        const std::pair<const char*, std::shared_ptr<Quill::IAd>> formats[] = {
            {"INTERSTITIAL", library->InterstitialAd()},
            {"REWARDED", library->RewardedAd()},
            {"RECTANGLE", library->RectangleAd()}};
        for (const auto& [name, ad] : formats) {
            if (!ad) {
                Add(std::string(name) + " — none", kHeading);
                continue;
            }
            // Layers that only pass through (no state of their own) are named on the heading.
            Quill::AdStatus top = ad->Status();
            std::string heading = name;
            // A layer without a state around exactly one inner layer moves to the heading: A
            // around B, with only B having a state, gives "REWARDED · A" and starts the list at B.
            while (top.state.empty() && top.inner.size() == 1) {
                heading += " · " + top.layer;
                // The copy is finished before the assignment, because top owns the inner layer
                // being read from.
                top = Quill::AdStatus(top.inner.front());
            }
            Add(heading, kHeading);
            // Depth first, outermost layer first; a layer around one last layer shares its line.
            std::vector<std::pair<Quill::AdStatus, int>> pending{{std::move(top), 1}};
            while (!pending.empty()) {
                auto [status, depth] = std::move(pending.back());
                pending.pop_back();
                if (status.inner.size() == 1 && status.inner.front().inner.empty()) {
                    Add(StatusText(status) + "  ›  " + StatusText(status.inner.front()), StateColor(status.state), depth);
                    continue;
                }
                Add(StatusText(status), StateColor(status.state), depth);
                // Pushed in reverse because the stack pops from the back: for inner layers x and
                // y, x and everything below it are listed before y.
                for (auto it = status.inner.rbegin(); it != status.inner.rend(); ++it) {
                    pending.emplace_back(std::move(*it), depth + 1);
                }
            }
        }
    }
    AddForceButtons();
}

void StudioPanel::AddForceButtons() {
    if (_sandbox == nullptr) {
        return;
    }
    Add("SANDBOX NETWORKS", kHeading);
    std::string next = "Next load: ";
    next += _sandbox->forcedLoad() ? LoadName(*_sandbox->forcedLoad()) : "as scripted";
    next += " · next show: ";
    next += _sandbox->forcedShow() ? ShowName(*_sandbox->forcedShow()) : "as scripted";
    Add(next, kText, 1);
    if (const auto& showing = _sandbox->showing()) {
        const std::string left = std::isfinite(showing->secondsLeft) ? Fixed(showing->secondsLeft, 1) + " s left" : "never ends";
        Add("Test ad on screen: " + showing->network + " " + showing->format + ", " + left, kBusy, 1);
    }
    Add("Force the next answer (buttons below):", kDim, 1);
    // The buttons keep the bottom of the panel, however long the stacks above them are.
    const float top = kPanel.y + kPanel.h - 2.0F * kButtonRow - 8.0F;
    struct Force {
        const char* label;
        std::function<void()> action;
        bool lit;
    };
    const Force forces[] = {
        {"FILL", [this] { _sandbox->ForceNextLoad(Load::Fill); }, _sandbox->forcedLoad() == Load::Fill},
        {"NO FILL", [this] { _sandbox->ForceNextLoad(Load::NoFill); }, _sandbox->forcedLoad() == Load::NoFill},
        {"FAIL TO SHOW", [this] { _sandbox->ForceNextShow(Show::FailToShow); }, _sandbox->forcedShow() == Show::FailToShow},
        {"NEVER", [this] { _sandbox->ForceNextShow(Show::Never); }, _sandbox->forcedShow() == Show::Never},
        {"CLOSE EARLY", [this] { _sandbox->ForceNextShow(Show::CloseEarly); }, _sandbox->forcedShow() == Show::CloseEarly},
    };
    float x = kPanel.x + 16.0F;
    for (const Force& force : forces) {
        // The label is a char pointer, hence the std::string to compare text. Widths of 140 and
        // 190 with gaps of 8 put the row's end at 1888, inside the panel's 1908.
        const float width = force.label == std::string("FAIL TO SHOW") || force.label == std::string("CLOSE EARLY") ? 190.0F : 140.0F;
        _buttons.push_back({{x, top, width, 48.0F}, force.label, force.action, force.lit});
        x += width + 8.0F;
    }
    if (_sandbox->showing()) {
        _buttons.push_back({{kPanel.x + 16.0F, top + kButtonRow, 260.0F, 48.0F}, "CLOSE TEST AD", [this] { _sandbox->Close(); }, false});
    }
}

void StudioPanel::ReadEvents() {
    Sdk::AnalyticsStore store(*_engine->preferences());
    const std::vector<Sdk::AnalyticsStore::Event> events = store.Last(kEvents);
    if (events.empty()) {
        Add("No analytics event recorded yet.", kDim);
    }
    // Newest first.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        Add(ClockText(it->timeMs) + "  " + it->name, kHeading);
        // Parameters in order, wrapped to the panel.
        std::string parameters;
        for (const auto& [name, value] : it->parameters) {
            const std::string one = name + "=" + Quill::ToString(value);
            // The 2 is the ", " between pairs: 40 characters held and a pair of 28 make 70 and
            // stay on one line, a pair of 29 starts a new one. A pair longer than kWrapColumns
            // gets a line of its own, uncut.
            if (!parameters.empty() && parameters.size() + one.size() + 2 > kWrapColumns) {
                Add(parameters + ",", kText, 1);
                parameters.clear();
            }
            parameters += (parameters.empty() ? "" : ", ") + one;
        }
        if (!parameters.empty()) {
            Add(parameters, kText, 1);
        }
    }
}

void StudioPanel::ReadBridge() {
    const auto& entries = _bridge.entries();
    if (entries.empty()) {
        Add("No bridge message yet.", kDim);
    }
    const std::size_t shown = std::min<std::size_t>(entries.size(), kBridgeMessages);
    // Newest first; tokens, keys and ad ids masked.
    for (std::size_t i = 0; i < shown; ++i) {
        // The log keeps the newest last, so i = 0 reads the last index. On an empty log shown is 0
        // and the subtraction is not reached.
        const BridgeMessageLog::Entry& entry = entries[entries.size() - 1 - i];
        const Color color = entry.direction == "in" ? kGood : entry.direction == "reply" ? kDim : kBusy;
        Add(Fixed(entry.time, 1) + " s " + entry.direction + "  " + entry.tag +
                (entry.text.empty() ? std::string() : "  " + entry.text),
            color);
    }
}

void StudioPanel::ReadFrames() {
    const FrameTimings::Sample mean = _timings.Mean();
    const FrameTimings::Sample worst = _timings.Worst();
    const auto ms = [](double seconds) { return Fixed(seconds * 1000.0, 2) + " ms"; };
    Add("Last " + std::to_string(_timings.count()) + " frames, mean (worst):", kHeading);
    // These first three colours are those of the graph's bars, which makes the lines its legend;
    // change them together with StudioPanelPass::DrawGraph.
    Add("update  " + ms(mean.update) + " (" + ms(worst.update) + ")", kBusy, 1);
    Add("physics " + ms(mean.physics) + " (" + ms(worst.physics) + ")", kGood, 1);
    Add("render  " + ms(mean.render) + " (" + ms(worst.render) + ")", kHeading, 1);
    Add("frame   " + ms(mean.total()) + " (" + ms(worst.total()) + ")", kText, 1);
    Add("The graph: one bar a frame, newest right; the line is 16.7 ms (60 fps).", kDim);
}

} // namespace Karvo::App
