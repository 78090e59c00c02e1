#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Karvo::Native {

/// What one sandbox network answers for one ad format.
struct SandboxAdAnswer {
    enum class Load { Fill, NoFill, Never };
    enum class Show { Watch, FailToShow, CloseEarly, Never };
    Load load = Load::Fill;
    /// Seconds every answer comes after the usual delay.
    double lateSeconds = 0.0;
    /// Every callback is sent twice.
    bool twice = false;
    Show show = Show::Watch;
    /// The test ad is clicked once while it is up.
    bool click = false;
};

/// The sandbox networks' script (--ads-sandbox): per network and format, and the connectivity.
/// {"connectivity": "probe"|"online"|"offline"|"never",
///  "networks": {"ad_mob": {"interstitial": {"load": "fill"|"no_fill"|"never", "late": 2,
///               "twice": true, "show": "watch"|"fail_to_show"|"close_early"|"never", "click": true},
///               "*": {...}}}}
/// Formats: "banner", "rectangle", "interstitial", "rewarded", "app_open", "rewarded_interstitial".
class SandboxAdScript {
public:
    /// `Online` (the default) answers the connectivity test true, so every ad plays out of the box
    /// on a machine without a network; `Probe` leaves it to the real network.
    enum class Connectivity { Probe, Online, Offline, Never };

    /// The answer for `network` and `format`: its own entry, the network's "*", or the default.
    SandboxAdAnswer For(std::string_view network, std::string_view format) const;
    Connectivity connectivity() const { return _connectivity; }
    void Set(std::string network, std::string format, SandboxAdAnswer answer);
    void SetConnectivity(Connectivity value) { _connectivity = value; }
    /// Empty, with the reason in `error`, when `text` is not a script.
    static std::optional<SandboxAdScript> Parse(std::string_view text, std::string& error);

private:
    std::map<std::string, SandboxAdAnswer, std::less<>> _answers;
    Connectivity _connectivity = Connectivity::Online;
};

} // namespace Karvo::Native
