/*
 * Supplies the shared building blocks of popups: the canvas layer, backdrop, framed panel, buttons
 * and small icons. A popup starts with a backdrop or frame whose root is inactive, gets its
 * content and component from the caller, and ends with FinishPopup. Widgets are stacks of plain
 * rounded images, with under parts created before the parts that cover them, so the creation order
 * matters. Most sizes are fractions of the requested size, so widgets scale as a whole.
 */
#include "content/popups/popup_kit.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/scenes/palette.h"
#include "game/ui/popup_layer.h"
#include "game/ui/shop_bar.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/modal_layer.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_polygon.h"

namespace Karvo::Content {

using Runtime::Color;
using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

/// How far a button's face stands above its lip, canvas units.
constexpr float kLipHeight = 12.0F;
// Rim left showing on each side of a panel's body, canvas units: a 940 x 520 panel gets a 920 x
// 500 body.
constexpr float kRimWidth = 10.0F;

// Scales the colour channels and keeps alpha, so a translucent colour stays as translucent.
// Nothing is clamped; factors are expected between 0 and 1.
Color Darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

/// Light text on a dark face, dark text on a bright one (gold, cream).
Color LabelOn(Color face) {
    // Green weighs most in perceived brightness and blue least: pure yellow gives about 0.93 and
    // gets dark text, pure red gives about 0.21 and gets light text.
    const float luminance = 0.2126F * face.r + 0.7152F * face.g + 0.0722F * face.b;
    return luminance > 0.7F ? Palette::Ink : Palette::Cream;
}

} // namespace

void BuildPopupLayer(Runtime::Scene& scene) {
    Runtime::Canvas& popups = UiFactory::CreateCanvas(scene, "PopupCanvas", 10);
    Runtime::RectTransform& layer = UiFactory::CreateRect(popups.transform(), "UIPopup", UiFactory::kCentre, {}, {});
    // The rectangle is created with no size; stretching it is what gives the layer the canvas
    // area.
    layer.Stretch();
    layer.gameObject().AddComponent<UI::PopupLayer>();
}

Runtime::GameObject& BuildPopupBackdrop(Runtime::Transform* parent, const std::string& name, float dimAlpha) {
    Runtime::GameObject& root = Runtime::GameObject::Create(name, parent);
    // Switched off before any component is added, so nothing put on the root later becomes active
    // with its fields still unset.
    root.SetActive(false);
    root.AddComponent<Runtime::RectTransform>().Stretch();
    root.AddComponent<Runtime::Image>().color = Color{0.02F, 0.03F, 0.08F, dimAlpha};
    root.AddComponent<Runtime::ModalLayer>();
    return root;
}

PopupFrame BuildPopupFrame(Runtime::Transform* parent, const std::string& name, const std::string& title, Vector2 size,
                           Color accent) {
    Runtime::GameObject& root = BuildPopupBackdrop(parent, name, 0.72F);

    Runtime::Transform& r = root.transform();
    // The shadow is 6 units larger on each side and sits 18 lower, so it shows 24 units below the
    // panel and stays hidden behind its top edge.
    UiFactory::CreateImage(r, "Shadow", UiFactory::kCentre, {0.0F, -18.0F}, size + Vector2{12.0F, 12.0F}, Color{0.0F, 0.0F, 0.0F, 0.45F},
                           56.0F);
    auto& rim = UiFactory::CreateImage(r, "Panel", UiFactory::kCentre, {}, size, Palette::PanelRim, 52.0F);
    UiFactory::CreateImage(rim.transform(), "Body", UiFactory::kCentre, {}, size - Vector2{2.0F * kRimWidth, 2.0F * kRimWidth},
                           Palette::PanelBody, 44.0F);
    // Without a title there is no ribbon, and `accent` then has no effect.
    if (!title.empty()) {
        // Leaves 60 units free on each side, up to a width of 700: a 1040 panel gets 700, a 600
        // panel 480. The panel must be wider than 120 or the ribbon has no width left.
        const Vector2 ribbon{std::min(size.x - 120.0F, 700.0F), 124.0F};
        UiFactory::CreateImage(rim.transform(), "RibbonLip", {0.5F, 1.0F}, {0.0F, -kLipHeight}, ribbon, Darker(accent, 0.62F),
                               40.0F);
        auto& face = UiFactory::CreateImage(rim.transform(), "Ribbon", {0.5F, 1.0F}, {}, ribbon, accent, 40.0F);
        UiFactory::CreateText(face.transform(), "Title", title, UiFactory::kCentre, {0.0F, 2.0F}, ribbon, 76.0F, LabelOn(accent));
    }
    // The rim is handed out as the panel, so the caller's content becomes a later sibling of the
    // body and lies over it.
    return {&root, &rim.transform()};
}

Runtime::GameObject& FinishPopup(const PopupFrame& frame) {
    frame.root->SetActive(true);
    return *frame.root;
}

Runtime::Button& BuildPopupButton(Runtime::Transform& parent, const std::string& name, const std::string& label,
                                  Vector2 position, Vector2 size, Color face) {
    Runtime::RectTransform& root = UiFactory::CreateRect(parent, name, UiFactory::kCentre, position, size);
    const float radius = size.y * 0.3F;
    // Lip and face are both 12 units shorter than the button and shifted 6 down and 6 up. At a
    // height of 140 the lip spans -70 to 58 and the face -58 to 70, which leaves a 12-unit strip
    // of lip below the face.
    UiFactory::CreateImage(root.transform(), "Lip", UiFactory::kCentre, {0.0F, -kLipHeight * 0.5F}, size - Vector2{0.0F, kLipHeight},
                           Darker(face, 0.6F), radius);
    auto& top = UiFactory::CreateImage(root.transform(), "Face", UiFactory::kCentre, {0.0F, kLipHeight * 0.5F},
                                       size - Vector2{0.0F, kLipHeight}, face, radius);
    // Inset by the corner radius on both sides to stay on the straight part of the top edge: a 340
    // x 140 button has radius 42 and a gloss 256 wide. The button must be wider than 0.6 of its
    // height.
    UiFactory::CreateImage(top.transform(), "Gloss", {0.5F, 1.0F}, {0.0F, -size.y * 0.2F},
                           {size.x - 2.0F * radius, size.y * 0.22F}, Color{1.0F, 1.0F, 1.0F, 0.18F}, size.y * 0.11F)
        .raycastTarget = false;
    UiFactory::CreateText(top.transform(), "Label", label, UiFactory::kCentre, {0.0F, 2.0F}, size, size.y * 0.42F, LabelOn(face));
    auto& button = root.gameObject().AddComponent<Runtime::Button>();
    // Only the face takes the pressed tint; the lip keeps its shade.
    button.targetGraphic = &top;
    button.pressedColor = Color{0.72F, 0.72F, 0.72F, 1.0F};
    return button;
}

void BuildAdBadge(Runtime::Button& button) {
    Runtime::Transform& parent = button.transform();
    auto& badge = UiFactory::CreateImage(parent, "AdBadge", {1.0F, 1.0F}, {-20.0F, -14.0F}, {86.0F, 50.0F}, Palette::Cream,
                                         14.0F);
    badge.raycastTarget = false;
    UiFactory::CreateText(badge.transform(), "Label", "AD", UiFactory::kCentre, {}, {86.0F, 50.0F}, 34.0F, Palette::Ink);
}

Runtime::Button& BuildCloseButton(Runtime::Transform& parent, Vector2 position) {
    Runtime::Button& close = BuildPopupButton(parent, "BtnClose", "X", position, {104.0F, 110.0F}, Palette::Ruby);
    // Lip and face are 98 tall here (110 less the 12 of the lip), so a radius of 49 is half their
    // height and replaces the standard 33 with fully rounded sides.
    for (Runtime::Image* image : close.gameObject().GetComponentsInChildren<Runtime::Image>(true)) {
        image->cornerRadius = 49.0F;
    }
    return close;
}

Runtime::RectTransform& BuildCoinIcon(Runtime::Transform& parent, Vector2 position, float diameter) {
    auto& rim = UiFactory::CreateImage(parent, "Coin", UiFactory::kCentre, position, {diameter, diameter}, Color::Hex(0xC98A1B),
                                       diameter * 0.5F);
    rim.raycastTarget = false;
    // Each radius is half of its own disc's size, which makes both circles. A diameter of 100
    // gives a face of 80 and a rim 10 wide all round.
    const float inner = diameter * 0.8F;
    auto& face = UiFactory::CreateImage(rim.transform(), "Face", UiFactory::kCentre, {}, {inner, inner}, Palette::Gold, inner * 0.5F);
    face.raycastTarget = false;
    // The stamped mark and a glint.
    UiFactory::CreateImage(face.transform(), "Mark", UiFactory::kCentre, {}, {inner * 0.18F, inner * 0.52F}, Color::Hex(0xE0A030),
                           inner * 0.06F)
        .raycastTarget = false;
    UiFactory::CreateImage(face.transform(), "Glint", UiFactory::kCentre, {-inner * 0.22F, inner * 0.22F},
                           {inner * 0.16F, inner * 0.16F}, Color{1.0F, 1.0F, 1.0F, 0.55F}, inner * 0.08F)
        .raycastTarget = false;
    // The other parts hang below the rim, so moving this rectangle moves the whole coin.
    return *rim.rectTransform();
}

UI::ShopBar& BuildCoinCounter(Runtime::Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& well = UiFactory::CreateImage(parent, "ShopBar", anchor, position, size, Palette::PanelWell, size.y * 0.5F);
    const float coin = size.y * 0.73F;
    Runtime::RectTransform& icon = BuildCoinIcon(well.transform(), {-size.x * 0.5F + size.y * 0.52F, 0.0F}, coin);
    // The count fills the well right of the coin.
    const float left = -size.x * 0.5F + size.y;
    // The count starts one well height from the left end and stops 0.15 of the height short of the
    // right. A 300 x 80 well has its coin ending near -79, and the text running from -70 to 138.
    // The well must be wider than 1.15 times its height.
    const float width = size.x * 0.5F - left - size.y * 0.15F;
    Runtime::Text& coins = UiFactory::CreateText(well.transform(), "CoinTxt", "0", UiFactory::kCentre,
                                                 {left + width * 0.5F, 0.0F}, {width, size.y * 0.85F}, size.y * 0.52F, Palette::Gold);
    coins.raycastTarget = false;
    auto& bar = well.gameObject().AddComponent<UI::ShopBar>();
    bar.cointTxt = &coins;
    bar.coinIcon = &icon;
    return bar;
}

void BuildFlask(Runtime::Transform& parent, Vector2 position, float diameter, Color liquid) {
    const float d = diameter;
    // Positions are relative to the round body, and the parts overlap so no gap shows. With a
    // diameter of 100 the body ends at 50, the neck spans 42.5 to 75.5 and the cork 70.5 to 87.5,
    // so callers need that extra room above.
    auto& body = UiFactory::CreateImage(parent, "Flask", UiFactory::kCentre, position, {d, d}, Palette::Cream, d * 0.5F);
    UiFactory::CreateImage(body.transform(), "Liquid", UiFactory::kCentre, {0.0F, -d * 0.055F}, {d * 0.81F, d * 0.81F}, liquid,
                           d * 0.405F);
    UiFactory::CreateImage(body.transform(), "Neck", UiFactory::kCentre, {0.0F, d * 0.59F}, {d * 0.36F, d * 0.33F}, Palette::Cream,
                           d * 0.07F);
    UiFactory::CreateImage(body.transform(), "Cork", UiFactory::kCentre, {0.0F, d * 0.79F}, {d * 0.43F, d * 0.17F},
                           Color::Hex(0xA0673A), d * 0.06F);
    // Runs after the last part is added; a part created below this loop would keep its default
    // pointer setting.
    for (Runtime::Image* part : body.gameObject().GetComponentsInChildren<Runtime::Image>(true)) {
        part->raycastTarget = false;
    }
}

Runtime::UiPolygon& BuildStar(Runtime::Transform& parent, Vector2 position, float diameter, Color color) {
    Runtime::RectTransform& rect = UiFactory::CreateRect(parent, "Star", UiFactory::kCentre, position, {diameter, diameter});
    auto& star = rect.gameObject().AddComponent<Runtime::UiPolygon>();
    star.color = color;
    star.raycastTarget = false;
    // A fan from the centre over the ten corners, closed on the first.
    std::vector<Vector2> points{{0.5F, 0.5F}};
    // Points are fractions of the rectangle. Steps of 36 degrees start at the top, with even
    // corners on the outer radius and odd ones on the inner: i = 0 gives (0.5, 1.0), i = 1 about
    // (0.38, 0.67). i = 10 comes back to the top; stopping at 9 would leave the last wedge open.
    for (int i = 0; i <= 10; ++i) {
        const float radius = (i % 2 == 0) ? 0.5F : 0.21F;
        const float angle = std::numbers::pi_v<float> * (0.5F + static_cast<float>(i) / 5.0F);
        points.push_back({0.5F + radius * std::cos(angle), 0.5F + radius * std::sin(angle)});
    }
    star.points = std::move(points);
    return star;
}

} // namespace Karvo::Content
