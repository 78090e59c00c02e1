#include "game/ui/popup_shop.h"

#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"

namespace Karvo::UI {

void PopupShop::OnBtnCloseClick() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::dialog_shop, "button_close", 0);
    Hide();
}

void PopupShop::MakeSureOnShowWithOnlyMe() { mgAd->HideRectangleAd(); }

void PopupShop::MakeSureHideAds() {
    const std::vector<PopupBase<>*> open = OpenPopups(Layer());
    if (AnyWantsAd(open)) {
        mgAd->ShowRectangleAd(_category);
    } else {
        mgAd->HideRectangleAd();
    }
    ResumeWhenNoneOpen(open);
}

} // namespace Karvo::UI
