#pragma once
#include <cstdint>

#include "game/ui/popup_base.h"

namespace Runtime {
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// The win screen. Opening it in the campaign moves the saved level on (saved at once); the
/// player claims 100 coins, or 500 after a rewarded ad.
class PopupVictory : public PopupBase<PopupVictory> {
public:
    static constexpr const char* kClassName = "PopupVictory";
    static constexpr std::int32_t kReward = 100;
    static constexpr std::int32_t kRewardedReward = 500;

    // Template data.
    Runtime::Ref<Runtime::Text> _txtCoin;

    /// The campaign level just won, or the versus map.
    std::int32_t completedLevel = 0;
    std::int32_t compltedMap = 0;

    /// Claims 100 coins and closes (the match scene's hide action leaves the match).
    void OnButtonClaimPressed();
    /// The "x5" offer: 500 coins once a rewarded ad was watched to the end.
    void OnBtnRewardedPressed();

protected:
    /// The interstitial; in the campaign the saved level becomes min(level + 1, MaxLevel).
    void OnShown() override;

private:
    /// Tap sound; `coins` more, saved at once.
    void Claim(std::int32_t coins);
};

} // namespace Karvo::UI
