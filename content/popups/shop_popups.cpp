/*
 * Builds the potion shop and the coin shop from two constant tables and registers both under their
 * class-name paths. A shop builder makes the frame, then one card for each table entry, then the
 * coin counter and buttons, and last the popup component that is pointed at them. Each card
 * carries its own pack component, which holds the offer's data and answers the card's buy buttons,
 * so the popup component itself is wired just to the close button and, in the potion shop, to
 * PLAY. Adding an offer means changing the table and the card positions together, since the
 * positions assume three coin packs and two potions.
 */
#include "content/popups/shop_popups.h"

#include <array>
#include <string>

#include "content/popups/popup_kit.h"
#include "content/popups/popup_wiring.h"
#include "content/scenes/palette.h"
#include "game/match/booster_type.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/popup_shop_booster_pack.h"
#include "game/ui/popup_shop_pack.h"
#include "game/ui/shop_bar.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::Color;
using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

/// The two shops are larger than the other dialogs: they hold a row of offers.
constexpr Vector2 kShopPanel{1240.0F, 800.0F};
// Gives {590, 370}: 30 in from the panel's right and top edges, measured from its centre.
constexpr Vector2 kShopClosePosition{kShopPanel.x * 0.5F - 30.0F, kShopPanel.y * 0.5F - 30.0F};

/// The coin packs: coins granted per watched video.
constexpr std::array<std::int32_t, 3> kCoinPacks{300, 500, 1000};
// Leaves 40 between cards 350 wide. Three of them span 2 * 390 + 350 = 1130 of the panel's 1240.
constexpr float kPackSpacing = 390.0F;
constexpr Vector2 kPackCard{350.0F, 430.0F};

/// The potion offers: what they are called, what they cost and how they look.
struct PotionOffer {
    // `type` and `boosterName` name the same potion in two forms, and both are copied to the pack,
    // so they have to agree within an entry.
    Controller::BoosterType type;
    const char* boosterName;
    const char* title;
    const char* line;
    std::int32_t cost;
    // Colours both the flask's content and the card's title.
    Color liquid;
};
constexpr std::array<PotionOffer, 2> kPotions{{
    {Controller::BoosterType::hp_potion, "hp_potion", "HEALTH", "Heals your fighter", 300, Palette::Ruby},
    {Controller::BoosterType::mana_potion, "mana_potion", "MANA", "Charges your skill", 300, Palette::Sky},
}};
// At x -300 and 300 the two cards cover -570 to -30 and 30 to 570, which leaves 60 between them
// and 50 to each side of the panel.
constexpr Vector2 kPotionCard{540.0F, 350.0F};

/// A pack's card: a darker well with a rim.
Runtime::Transform& BuildCard(Runtime::Transform& panel, const std::string& name, Vector2 position, Vector2 size) {
    // The rim is the outer image showing around a well that is 12 smaller each way, so 6 stays
    // visible on every side: a 350 by 430 card gets a 338 by 418 well.
    auto& card = UiFactory::CreateImage(panel, name, UiFactory::kCentre, position, size, Palette::PanelRim, 36.0F);
    // Rim and well are decoration and take no taps; the buttons laid on the card do.
    card.raycastTarget = false;
    UiFactory::CreateImage(card.transform(), "Well", UiFactory::kCentre, {}, size - Vector2{12.0F, 12.0F}, Palette::PanelWell, 30.0F)
        .raycastTarget = false;
    return card.transform();
}

/// One flying coin, inactive until the shop uses it.
Runtime::RectTransform& BuildFlyingCoin(Runtime::Transform& parent) {
    Runtime::RectTransform& coin = BuildCoinIcon(parent, {}, 64.0F);
    // The coin is returned switched off, so whoever asks for one has to activate it.
    coin.gameObject().SetActive(false);
    return coin;
}

void BuildCoinPack(Runtime::Transform& panel, std::size_t index, std::int32_t amount) {
    // Index 0, 1 and 2 give x -390, 0 and 390. The 1.0 is the middle index of three packs and has
    // to change with their number.
    const float x = (static_cast<float>(index) - 1.0F) * kPackSpacing;
    Runtime::Transform& card = BuildCard(panel, "Pack" + std::to_string(index), {x, 10.0F}, kPackCard);
    // A bigger pile for a bigger pack.
    const float d = 92.0F + 14.0F * static_cast<float>(index);
    // Draws index + 1 overlapping coins, centred on the card, with every second one 14 higher. For
    // index 2, `d` is 120 and `spread` runs -1, 0, 1, so the coins stand at x -66, 0 and 66 and at
    // y 120, 134 and 120.
    for (std::size_t k = 0; k <= index; ++k) {
        const float spread = static_cast<float>(k) - static_cast<float>(index) * 0.5F;
        BuildCoinIcon(card, {spread * d * 0.55F, 120.0F + (k % 2 == 0 ? 0.0F : 14.0F)}, d);
    }
    Runtime::Text& amountTxt =
        UiFactory::CreateText(card, "Amount", std::to_string(amount), UiFactory::kCentre, {0.0F, 0.0F}, {320.0F, 90.0F}, 80.0F, Palette::Gold);
    amountTxt.raycastTarget = false;
    UiFactory::CreateText(card, "Coins", "COINS", UiFactory::kCentre, {0.0F, -62.0F}, {320.0F, 50.0F}, 40.0F, Palette::Cream)
        .raycastTarget = false;
    Runtime::Button& buy = BuildPopupButton(card, "BtnBuy", "FREE", {0.0F, -150.0F}, {270.0F, 104.0F}, Palette::Violet);
    BuildAdBadge(buy);

    // The fields are set inside the AddComponent call by a lambda that captures locals by
    // reference, so it must not outlive that call. `amount` feeds both the text on the card and
    // the pack, so the two cannot differ.
    auto& pack = card.gameObject().AddComponent<UI::PopupShopPack>([&](UI::PopupShopPack& p) {
        p._amount = amount;
        p._txtAmount = &amountTxt;
        p._btnBuy = &buy;
    });
    OnClick(buy, pack, &UI::PopupShopPack::OnButtonBuy);
}

void BuildPotionPack(Runtime::Transform& panel, std::size_t index, const PotionOffer& offer) {
    // There is room for two cards: any index above 0 lands at 300, so a third potion needs another
    // layout first.
    const float x = index == 0 ? -300.0F : 300.0F;
    Runtime::Transform& card = BuildCard(panel, std::string("Potion") + offer.title, {x, 10.0F}, kPotionCard);
    BuildFlask(card, {-170.0F, 60.0F}, 120.0F, offer.liquid);
    UiFactory::CreateText(card, "Name", offer.title, UiFactory::kCentre, {70.0F, 100.0F}, {340.0F, 70.0F}, 62.0F, offer.liquid)
        .raycastTarget = false;
    UiFactory::CreateText(card, "Line", offer.line, UiFactory::kCentre, {70.0F, 40.0F}, {360.0F, 50.0F}, 30.0F, Palette::Cream)
        .raycastTarget = false;
    // The count carried, on a badge at the flask's shoulder.
    auto& badge = UiFactory::CreateImage(card, "Owned", UiFactory::kCentre, {-110.0F, 130.0F}, {76.0F, 60.0F}, Palette::Cream, 30.0F);
    badge.raycastTarget = false;
    // The text starts at "0" and is handed to the pack as `_quantity`, through which the count can
    // be changed.
    Runtime::Text& quantity =
        UiFactory::CreateText(badge.transform(), "Quantity", "0", UiFactory::kCentre, {}, {76.0F, 56.0F}, 40.0F, Palette::Ink);
    quantity.raycastTarget = false;

    Runtime::Button& byCoin = BuildPopupButton(card, "BtnBuyCoin", "", {-125.0F, -95.0F}, {240.0F, 110.0F}, Palette::Gold);
    BuildCoinIcon(byCoin.transform(), {-70.0F, 6.0F}, 64.0F);
    // The price shown and the `_cost` given to the pack both come from `offer.cost`, so a price is
    // changed in the table alone.
    Runtime::Text& cost = UiFactory::CreateText(byCoin.transform(), "Cost", std::to_string(offer.cost), UiFactory::kCentre,
                                                {30.0F, 6.0F}, {140.0F, 80.0F}, 50.0F, Palette::Ink);
    cost.raycastTarget = false;
    Runtime::Button& byAd = BuildPopupButton(card, "BtnBuyAd", "FREE", {125.0F, -95.0F}, {240.0F, 110.0F}, Palette::Violet);
    BuildAdBadge(byAd);

    // `_boosterName` comes from a string literal in the constant table, so it stays valid for the
    // whole run, whether the pack keeps the pointer or a copy.
    auto& pack = card.gameObject().AddComponent<UI::PopupShopBoosterPack>([&](UI::PopupShopBoosterPack& p) {
        p.type = offer.type;
        p._boosterName = offer.boosterName;
        p._txtCost = &cost;
        p._cost = offer.cost;
        p._quantity = &quantity;
    });
    OnClick(byCoin, pack, &UI::PopupShopBoosterPack::OnButtonBuyByCoin);
    OnClick(byAd, pack, &UI::PopupShopBoosterPack::OnButtonBuyByRewardedAd);
}

Runtime::GameObject& BuildShopBooster(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupShopBooster::kClassName, "POTIONS", kShopPanel, Palette::Violet);
    Runtime::Transform& panel = *frame.panel;
    Runtime::Text& level =
        UiFactory::CreateText(panel, "LevelTxt", "LEVEL 1", UiFactory::kCentre, {0.0F, 228.0F}, {800.0F, 76.0F}, 62.0F, Palette::Gold);
    for (std::size_t i = 0; i < kPotions.size(); ++i) {
        BuildPotionPack(panel, i, kPotions[i]);
    }
    // The returned counter is not needed here, unlike in BuildShop, which takes the coin icon from
    // it.
    BuildCoinCounter(panel, UiFactory::kCentre, {-400.0F, -290.0F}, {300.0F, 84.0F});
    Runtime::Button& play = BuildPopupButton(panel, "BtnLevel", "PLAY", {0.0F, -290.0F}, {400.0F, 130.0F}, Palette::Grass);
    Runtime::Button& close = BuildCloseButton(panel, kShopClosePosition);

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
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupShop::kClassName, "COIN SHOP", kShopPanel, Palette::Gold);
    Runtime::Transform& panel = *frame.panel;
    for (std::size_t i = 0; i < kCoinPacks.size(); ++i) {
        BuildCoinPack(panel, i, kCoinPacks[i]);
    }
    UiFactory::CreateText(panel, "Message", "Watch a video, get the coins.", UiFactory::kCentre, {160.0F, -295.0F},
                          {700.0F, 70.0F}, 44.0F, Palette::Cream);
    // Kept because its coin icon becomes the popup's `endTransform` below, so the counter has to
    // be built before that field is set.
    UI::ShopBar& counter = BuildCoinCounter(panel, UiFactory::kCentre, {-400.0F, -295.0F}, {300.0F, 84.0F});
    Runtime::Button& close = BuildCloseButton(panel, kShopClosePosition);

    auto& popup = frame.root->AddComponent<UI::PopupShop>();
    popup._onlyMe = false;
    popup._category = "dialog_shop";
    // The popup gets the builder function and not a finished coin, so it can make as many as it
    // needs, each under the parent it passes in.
    popup.prefabCoin = BuildFlyingCoin;
    popup.endTransform = counter.coinIcon;
    OnClick(close, popup, &UI::PopupShop::OnBtnCloseClick);
    return FinishPopup(frame);
}

} // namespace

void RegisterShopPopups() {
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupShopBooster::kClassName), BuildShopBooster);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupShop::kClassName), BuildShop);
}

} // namespace Karvo::Content
