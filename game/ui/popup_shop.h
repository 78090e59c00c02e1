#pragma once
#include "game/ui/popup_base.h"

namespace Karvo::UI {

/// The coin shop: a notice of how coins are earned and a close button. It opens over whatever is
/// open (nothing below closes) and hides the rectangle ad while open; closing it brings the ad
/// back when a popup below wants it.
class PopupShop : public PopupBase<PopupShop> {
public:
    static constexpr const char* kClassName = "PopupShop";

    void OnBtnCloseClick();

protected:
    void MakeSureOnShowWithOnlyMe() override;
    void MakeSureHideAds() override;
};

} // namespace Karvo::UI
