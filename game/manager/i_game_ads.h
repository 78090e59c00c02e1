#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Karvo::Manager {

/// What the popups and menus ask of advertising: the rectangle ad while a popup wants it,
/// interstitials and rewarded videos. The game's ads facade implements it and is registered in
/// the game registry under this interface; without one, popups use UI::NoAds. Main thread only.
class IGameAds {
public:
    virtual ~IGameAds() = default;

    /// Shows the rectangle ad for `category` (the screen or dialog asking).
    virtual void ShowRectangleAd(const std::string& category) = 0;
    virtual void HideRectangleAd() = 0;
    /// Whether a rectangle ad is loaded (popups show their own placeholder while it is not).
    virtual bool RectangleAdLoaded() const = 0;
    /// An interstitial; `closed` runs once the request has ended whatever its result,
    /// `completed` after it was shown to the end. Either may be empty.
    virtual void ShowInterstitial(const std::string& category, std::function<void()> closed,
                                  std::function<void()> completed, std::int32_t level) = 0;
    /// A rewarded video; `reward` runs only when it was watched to the end, `error` when no ad
    /// could be shown (after the player was told). Either may be empty.
    virtual void ShowVideoReward(const std::string& category, std::function<void()> reward,
                                 std::function<void()> error, std::int32_t level) = 0;
    /// True from the start of a full-screen request until it has been handled.
    virtual bool AdShowing() const = 0;

protected:
    IGameAds() = default;
    IGameAds(const IGameAds&) = default;
    IGameAds& operator=(const IGameAds&) = default;
};

} // namespace Karvo::Manager
