#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/manager/i_game_ads.h"

namespace KarvoTest {

/// Ads whose rewarded videos finish when the test says: every request is kept, the rectangle
/// ad's visibility is recorded.
class FakeGameAds : public Karvo::Manager::IGameAds {
public:
    bool rectangleVisible = false;
    std::string rectangleCategory;
    int interstitials = 0;
    bool showing = false;
    std::vector<std::function<void()>> rewards;

    void ShowRectangleAd(const std::string& category) override {
        rectangleVisible = true;
        rectangleCategory = category;
    }
    void HideRectangleAd() override { rectangleVisible = false; }
    bool RectangleAdLoaded() const override { return true; }
    void ShowInterstitial(const std::string&, std::function<void()> closed, std::function<void()>, std::int32_t) override {
        ++interstitials;
        if (closed) {
            closed();
        }
    }
    void ShowVideoReward(const std::string&, std::function<void()> reward, std::function<void()>, std::int32_t) override {
        rewards.push_back(std::move(reward));
    }
    bool AdShowing() const override { return showing; }

    /// The video of request `i` was watched to the end.
    void Finish(std::size_t i) {
        if (i < rewards.size() && rewards[i]) {
            rewards[i]();
        }
    }
};

} // namespace KarvoTest
