/*
 * Shared building blocks for the menu screens: backdrop, buttons, coin bar and weapon list. The
 * buttons all go through BuildPopupButton and differ in caption, anchor or size. BuildWeaponList
 * makes one hidden tile per weapon kind, and BuildWeaponPreview fills the tiles of real weapons
 * with a view of the same art the matches use.
 */
#include "content/scenes/menu_kit.h"


#include "content/popups/popup_kit.h"
#include "content/prefabs/weapon_art.h"
#include "content/scenes/palette.h"
#include "game/ui/shop_bar.h"
#include "game/entities/weapon_kind.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/scene.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/sprite_view.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

// Size of one weapon tile; the frame, glow and art area are all derived from it.
constexpr Vector2 kPreview{300.0F, 300.0F};

/// Turned so a weapon's length runs up and ahead, as a fighter raises it.
constexpr float kPreviewTilt = 30.0F;

/// The art of a real weapon, built under an inactive root of the screen's scene so that nothing
/// but its preview ever draws it; the preview fills `tile`.
void BuildWeaponPreview(Runtime::Image& tile, Engine::Entities::WeaponType type) {
    Runtime::GameObject& holder = tile.gameObject().scene().CreateGameObject("PreviewArt");
    holder.SetActive(false);
    // The tilt goes on the art, not on the holder the view takes as its subject.
    BuildWeaponArt(&holder.transform(), type, 0).transform().SetLocalRotation(kPreviewTilt);
    // 0.86 of 300 is 258, which leaves a margin of 21 on each side of the tile.
    Runtime::RectTransform& area = UiFactory::CreateRect(tile.transform(), "Art", UiFactory::kCentre, {}, kPreview * 0.86F);
    auto& view = area.gameObject().AddComponent<Runtime::SpriteView>();
    view.subject = &holder;
    view.raycastTarget = false;
}

} // namespace

void BuildMenuBackdrop(Runtime::Transform& root) {
    auto& backdrop = UiFactory::CreateImage(root, "Backdrop", UiFactory::kCentre, {}, {}, Palette::Night);
    backdrop.rectTransform()->Stretch();
    UiFactory::CreateImage(root, "Horizon", {0.5F, 0.0F}, {0.0F, 160.0F}, {4000.0F, 320.0F}, Palette::Dusk);
}

Runtime::Button& BuildLabelledButton(Runtime::Transform& parent, const std::string& name, const std::string& label,
                                     Vector2 position, Vector2 size, Runtime::Color face, Runtime::Text** labelOut) {
    // The popup button gets an empty label of its own; the visible caption is the separate text
    // below, whose address can be handed out.
    Runtime::Button& button = BuildPopupButton(parent, name, "", position, size, face);
    Runtime::Text& text =
        UiFactory::CreateText(button.transform(), "Caption", label, UiFactory::kCentre, {0.0F, 4.0F}, size, size.y * 0.3F, Palette::Ink);
    text.raycastTarget = false;
    // Callers that never rewrite the caption leave labelOut null.
    if (labelOut != nullptr) {
        *labelOut = &text;
    }
    return button;
}

Runtime::Button& BuildArrowButton(Runtime::Transform& parent, const std::string& name, bool left, Vector2 position) {
    return BuildPopupButton(parent, name, left ? "<" : ">", position, {110.0F, 110.0F}, Palette::Cream);
}

void BuildShopBar(Runtime::Transform& root) {
    // The count sits left of the shop button, which rides the well's right end.
    UI::ShopBar& bar = BuildCoinCounter(root, {1.0F, 1.0F}, {-230.0F, -70.0F}, {380.0F, 96.0F});
    // Placed relative to the bar's centre: the button spans 100 to 180, within the bar's
    // half-width of 190.
    Runtime::Button& plus =
        BuildPopupButton(bar.transform(), "BtnShop", "+", {140.0F, 0.0F}, {80.0F, 80.0F}, Palette::Grass);
    // The count now spans -100 to 80, stopping 20 short of the shop button. Without a count text
    // this step is skipped.
    if (Runtime::Text* coins = bar.cointTxt.get()) {
        coins->rectTransform()->anchoredPosition = {-10.0F, 0.0F};
        coins->rectTransform()->sizeDelta = {180.0F, 80.0F};
    }
    OnPress(plus, bar, [](UI::ShopBar& b) { b.OnBtnShopClicked(); });
}

Runtime::Button& BuildCornerButton(Runtime::Transform& root, const std::string& name, const std::string& glyph, float x) {
    // This rect carries the top-left anchor, as BuildPopupButton is given only a position; the
    // button then sits at the rect's centre.
    Runtime::RectTransform& corner = UiFactory::CreateRect(root, name + "Corner", {0.0F, 1.0F}, {x, -70.0F}, {110.0F, 110.0F});
    return BuildPopupButton(corner.transform(), name, glyph, {}, {110.0F, 110.0F}, Palette::Sky);
}

UI::WeaponList& BuildWeaponList(Runtime::Transform& parent, const std::string& name, Vector2 position) {
    // 24 more than the tile in each direction, so a rim of 12 shows all round.
    auto& frame = UiFactory::CreateImage(parent, name, UiFactory::kCentre, position, kPreview + Vector2{24.0F, 24.0F},
                                         Palette::PanelRim, 40.0F);
    auto& list = frame.gameObject().AddComponent<UI::WeaponList>();
    for (const Engine::Entities::WeaponKind& kind : Engine::Entities::kWeaponKinds) {
        // The tile's name uses the enum value, whereas its place in the list follows the order of
        // kWeaponKinds.
        const auto index = static_cast<std::size_t>(kind.type);
        auto& tile = UiFactory::CreateImage(frame.transform(), "Weapon" + std::to_string(index), UiFactory::kCentre, {}, kPreview,
                                            Palette::PanelWell, 34.0F);
        tile.raycastTarget = false;
        // A soft light behind the weapon.
        UiFactory::CreateImage(tile.transform(), "Glow", UiFactory::kCentre, {}, kPreview * 0.8F, Palette::PanelBody, kPreview.x * 0.4F)
            .raycastTarget = false;
        // BuildWeaponArt draws nothing for Random, so that tile shows a question mark instead.
        if (kind.type == Engine::Entities::WeaponType::Random) {
            UiFactory::CreateText(tile.transform(), "Mark", "?", UiFactory::kCentre, {0.0F, 20.0F}, kPreview, 200.0F, Palette::Gold)
                .raycastTarget = false;
        } else {
            BuildWeaponPreview(tile, kind.type);
        }
        // All tiles lie on the same spot, so they start hidden; showing two at once would stack
        // them.
        tile.gameObject().SetActive(false);
        // Hidden tiles are still listed, one per kind including Random, so list positions match
        // kWeaponKinds.
        list.list.emplace_back(&tile.gameObject());
    }
    return list;
}

} // namespace Karvo::Content
