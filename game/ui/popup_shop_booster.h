#pragma once
#include "game/ui/popup_base.h"

namespace Runtime {
class Button;
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// The booster shop, also the gate to the campaign screen: the next level, what the two potions
/// do, a level button and a close button.
class PopupShopBooster : public PopupBase<PopupShopBooster> {
public:
    static constexpr const char* kClassName = "PopupShopBooster";
    /// Where the level button leads when enabled.
    static constexpr const char* kCampaignScene = "CampaignScene";

    // Template data.
    Runtime::Ref<Runtime::Text> levelTxt;
    Runtime::Ref<Runtime::Button> btnLevel;
    Runtime::Ref<Runtime::Button> btnClose;
    /// The level button opens the campaign screen; otherwise it only closes the popup.
    bool btnLevelEnable = true;

    void EnableButtonsLevel(bool enable) { btnLevelEnable = enable; }
    /// Shows or hides the close button.
    void EnableButtonClose(bool enable);
    void OnBtnLevelClick();
    void OnBtnCloseClick();

protected:
    /// "LEVEL " and the saved campaign level.
    void OnShown() override;
};

} // namespace Karvo::UI
