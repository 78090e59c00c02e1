#include "game/ui/popup_shop_booster.h"

#include <string>

#include "game/manager/level_manager.h"
#include "game/ui/scene_loader.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

void PopupShopBooster::OnShown() {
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
    if (btnLevelEnable) {
        SceneLoader::Load(kCampaignScene);
    } else {
        Hide();
    }
}

void PopupShopBooster::OnBtnCloseClick() {
    PlaySoundTap();
    Hide();
}

} // namespace Karvo::UI
