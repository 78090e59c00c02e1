#pragma once
#include "game/ui/popup_base.h"

namespace Runtime {
class RectTransform;
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// After the player's fighter fell in a campaign level: a revive for 500 coins or a rewarded
/// ad, against a 10-second countdown on unscaled time that waits while another popup is on top
/// or an ad is showing. When it runs out the game-over popup takes its place.
class PopupContinue : public PopupBase<PopupContinue> {
public:
    static constexpr const char* kClassName = "PopupContinue";
    static constexpr std::int32_t kReviveCost = 500;
    /// Width of the countdown bar when full, canvas units.
    static constexpr float kBarWidth = 734.0F;

    // Template data.
    /// The countdown bar; its width grows from 0 to kBarWidth.
    Runtime::Ref<Runtime::RectTransform> _slider;
    Runtime::Ref<Runtime::Text> _txtCoin;
    float _reviveDuration = 10.0F;

    /// Seconds counted so far.
    float duration() const { return _duration; }

    void Update() override;
    void OnBtnContinueByAdPressed();
    /// Pays 500 coins and revives, or (short of coins) asks whether to buy more.
    void OnBtnContinueByCoinPressed();

protected:
    /// Restarts the countdown.
    void OnShown() override;

private:
    void SetBar(float fraction);
    /// The Revive event, then closes (the match resumes).
    void ReviveAndClose();

    float _duration = 0.0F;
};

} // namespace Karvo::UI
