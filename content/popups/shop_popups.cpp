#include "content/popups/shop_popups.h"

#include "content/popups/popup_kit.h"
#include "content/popups/popup_wiring.h"
#include "content/scenes/palette.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {


Runtime::GameObject& BuildShopBooster(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupShopBooster::kClassName, "POTIONS", kDialogPanel, Palette::Violet);
    Runtime::Transform& panel = *frame.panel;
    Runtime::Text& level =
        UiFactory::CreateText(panel, "LevelTxt", "LEVEL 1", UiFactory::kCentre, {0.0F, 210.0F}, {800.0F, 90.0F}, 64.0F, Palette::Gold);
    BuildFlask(panel, {-120.0F, 30.0F}, 150.0F, Palette::Ruby);
    BuildFlask(panel, {120.0F, 30.0F}, 150.0F, Palette::Sky);
    UiFactory::CreateText(panel, "Message", "Health refills your fighter.\nMana keeps your skill charged.", UiFactory::kCentre,
                          {0.0F, -112.0F}, {900.0F, 120.0F}, 42.0F, Palette::Cream);
    Runtime::Button& play = BuildPopupButton(panel, "BtnLevel", "PLAY", {0.0F, -245.0F}, {440.0F, 140.0F}, Palette::Grass);
    Runtime::Button& close = BuildCloseButton(panel, kDialogClosePosition);

    auto& popup = frame.root->AddComponent<UI::PopupShopBooster>();
    popup._category = "dialog_booster";
    popup.levelTxt = &level;
    popup.btnLevel = &play;
    popup.btnClose = &close;
    OnClick(play, popup, &UI::PopupShopBooster::OnBtnLevelClick);
    OnClick(close, popup, &UI::PopupShopBooster::OnBtnCloseClick);
    return FinishPopup(frame);
}

Runtime::GameObject& BuildShop(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupShop::kClassName, "COIN SHOP", kDialogPanel, Palette::Gold);
    Runtime::Transform& panel = *frame.panel;
    BuildCoinIcon(panel, {-150.0F, 110.0F}, 150.0F);
    BuildCoinIcon(panel, {0.0F, 140.0F}, 190.0F);
    BuildCoinIcon(panel, {150.0F, 110.0F}, 150.0F);
    UiFactory::CreateText(panel, "Message", "Win levels to earn coins:\n100 a win, 500 with a video.", UiFactory::kCentre,
                          {0.0F, -100.0F}, {900.0F, 180.0F}, 50.0F, Palette::Cream);
    Runtime::Button& close = BuildCloseButton(panel, kDialogClosePosition);

    auto& popup = frame.root->AddComponent<UI::PopupShop>();
    popup._onlyMe = false;
    popup._category = "dialog_shop";
    OnClick(close, popup, &UI::PopupShop::OnBtnCloseClick);
    return FinishPopup(frame);
}

} // namespace

void RegisterShopPopups() {
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupShopBooster::kClassName), BuildShopBooster);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupShop::kClassName), BuildShop);
}

} // namespace Karvo::Content
