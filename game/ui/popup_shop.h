#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ui/popup_base.h"
#include "runtime/core/vector2.h"
#include "runtime/tween/sequence.h"

namespace Runtime {
class RectTransform;
class Transform;
} // namespace Runtime

namespace Karvo::UI {

/// The coin shop: coin packs granted for rewarded videos, and the flying coins that carry a grant
/// to the coin counter. It opens over whatever is open (nothing below closes) and hides the
/// rectangle ad while open; closing it brings the ad back when a popup below wants it.
class PopupShop : public PopupBase<PopupShop> {
public:
    static constexpr const char* kClassName = "PopupShop";
    /// Builds one flying coin under `parent`, inactive; returns its rectangle.
    using CoinBuilder = std::function<Runtime::RectTransform&(Runtime::Transform& parent)>;

    // Template data.
    CoinBuilder prefabCoin;
    /// Where the coins fly to: the screen's coin counter when it has one (found on each show),
    /// else this.
    Runtime::Ref<Runtime::RectTransform> endTransform;

    void OnBtnCloseClick();
    /// Flies `quantity` coins from `startPosition` (canvas units) to endTransform, one every
    /// 0.05 s, each in 1 s of unscaled time; `callbackComplete` (may be empty) runs when the last
    /// one sets off.
    void EarnCoin(std::int32_t quantity, Runtime::Vector2 startPosition, std::function<void()> callbackComplete);
    /// The coins flying now.
    std::int32_t FlyingCoins() const;

    /// Seconds between two coins, and each coin's flight.
    static constexpr double kCoinInterval = 0.05;
    static constexpr double kCoinFlight = 1.0;

protected:
    void MakeSureOnShowWithOnlyMe() override;
    void MakeSureHideAds() override;
    void OnShown() override;

private:
    /// An inactive pooled coin, activated, or a new one.
    Runtime::RectTransform* TakeCoin();

    Runtime::Ref<Runtime::RectTransform> _templateEnd;
    std::vector<Runtime::SequencePtr> _listDot;
    std::vector<Runtime::Ref<Runtime::RectTransform>> _coins;
};

} // namespace Karvo::UI
