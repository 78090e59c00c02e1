/*
 * Fills in the campaign level when the popup is shown and answers its two buttons, both of which
 * play the tap sound and report the click before acting. The level button follows btnLevelEnable:
 * when it is off the press just hides the popup, and when it is on SceneLoader is asked whether
 * the campaign scene can be loaded before the load starts.
 */
#include "game/ui/popup_shop_booster.h"

#include <string>

#include "game/manager/firebase_manager.h"
#include "game/manager/level_manager.h"
#include "game/ui/scene_loader.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

void PopupShopBooster::OnShown() {
    // Without a level manager the label keeps the text it already has.
    if (Runtime::Text* text = levelTxt.get(); text != nullptr && levelManager) {
        text->text = "LEVEL " + std::to_string(levelManager->data.level);
    }
}

void PopupShopBooster::EnableButtonClose(bool enable) {
    if (Runtime::Button* close = btnClose.get()) {
        close->gameObject().SetActive(enable);
    }
}

void PopupShopBooster::OnBtnLevelClick() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::dialog_booster, "button_level", 0);
    if (!btnLevelEnable) {
        Hide();
    } else if (SceneLoader::Has(kCampaignScene)) {
        SceneLoader::Load(kCampaignScene);
    } else {
        // The gate must never trap the player.
        Runtime::Log::Error(std::string("The booster shop cannot open the campaign screen: no scene \"") +
                            kCampaignScene + "\" in this build");
        // The close button may have been hidden earlier through EnableButtonClose(false), and with
        // no scene to go to it is the way out.
        EnableButtonClose(true);
    }
}

void PopupShopBooster::OnBtnCloseClick() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::dialog_booster, "button_close", 0);
    Hide();
}

} // namespace Karvo::UI
