/*
 * Builds the victory, continue and game-over dialogs in code and registers each builder under the
 * path made from its popup's class name. The builders share one route: a titled frame, then texts
 * and buttons on its panel, then the popup component on the frame's root, and last FinishPopup,
 * whose result they return. The pieces come before the component because its fields and the click
 * wiring point at them. Before finishing, each builder passes its two buttons to HoldBack, which
 * adds a ResultDismissal to the same root, with or without an action for a stray tap.
 */
#include <functional>
#include <initializer_list>
#include <utility>

#include "content/popups/popup_kit.h"
#include "content/popups/popup_wiring.h"
#include "content/popups/result_popups.h"
#include "content/scenes/palette.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_victory.h"
#include "game/ui/result_dismissal.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

// Two of these sit at x -220 and 220 in each dialog: 400 wide, they cover -420 to -20 and 20 to
// 420, which leaves a gap of 40 between them.
constexpr Vector2 kWideButton{400.0F, 150.0F};

/// A coin and an amount side by side, centred at `position`; returns the amount text.
Runtime::Text& CoinAmount(Runtime::Transform& parent, Vector2 position, const char* amount) {
    // Icon and text are children of the well and placed from its centre, so `position` moves all
    // three together. The text box, 260 wide around x 50, runs from -80 to 180 and stays inside
    // the well's -230 to 230.
    auto& well = UiFactory::CreateImage(parent, "Reward", UiFactory::kCentre, position, {460.0F, 130.0F}, Palette::PanelWell, 40.0F);
    BuildCoinIcon(well.transform(), {-120.0F, 0.0F}, 96.0F);
    return UiFactory::CreateText(well.transform(), "TxtCoin", amount, UiFactory::kCentre, {50.0F, 0.0F}, {260.0F, 110.0F}, 84.0F,
                                 Palette::Gold);
}

/// A result popup answers nothing for a moment after it opens; then a tap away from the pads or
/// a key takes `dismiss` (when set).
void HoldBack(const PopupFrame& frame, std::initializer_list<Runtime::Button*> buttons, std::function<void()> dismiss) {
    // The lambda captures the parameters by reference, so it may only run during this AddComponent
    // call and must not be stored.
    frame.root->AddComponent<UI::ResultDismissal>([&](UI::ResultDismissal& hold) {
        // The pointers are copied out because the array behind an initializer_list lives no longer
        // than the caller's full expression.
        hold.buttons.assign(buttons.begin(), buttons.end());
        // An empty function is still empty after the move, which is how BuildContinue asks for no
        // dismissal.
        hold.dismiss = std::move(dismiss);
    });
}

Runtime::GameObject& BuildVictory(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupVictory::kClassName, "VICTORY!", kDialogPanel, Palette::Gold);
    Runtime::Transform& panel = *frame.panel;
    BuildStar(panel, {-190.0F, 150.0F}, 130.0F, Palette::Gold);
    BuildStar(panel, {0.0F, 180.0F}, 170.0F, Palette::Gold);
    BuildStar(panel, {190.0F, 150.0F}, 130.0F, Palette::Gold);
    UiFactory::CreateText(panel, "Message", "Level cleared!\nYour reward:", UiFactory::kCentre, {0.0F, 30.0F}, {900.0F, 120.0F}, 50.0F,
                          Palette::Cream);
    // The text is kept by reference so that the popup's `_txtCoin` can be pointed at it once the
    // component exists.
    Runtime::Text& coins = CoinAmount(panel, {0.0F, -105.0F}, "+100");
    Runtime::Button& claim = BuildPopupButton(panel, "BtnClaim", "CLAIM", {-220.0F, -255.0F}, kWideButton, Palette::Grass);
    Runtime::Button& x5 = BuildPopupButton(panel, "BtnRewarded", "CLAIM x5", {220.0F, -255.0F}, kWideButton, Palette::Violet);
    BuildAdBadge(x5);

    auto& popup = frame.root->AddComponent<UI::PopupVictory>();
    popup._category = "dialog_victory";
    popup._txtCoin = &coins;
    OnClick(claim, popup, &UI::PopupVictory::OnButtonClaimPressed);
    OnClick(x5, popup, &UI::PopupVictory::OnBtnRewardedPressed);
    // A stray tap runs the same handler as CLAIM, so dismissing the dialog still goes through the
    // plain claim and does not start the x5 one.
    HoldBack(frame, {&claim, &x5}, Call(popup, &UI::PopupVictory::OnButtonClaimPressed));
    return FinishPopup(frame);
}

Runtime::GameObject& BuildContinue(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupContinue::kClassName, "CONTINUE?", kDialogPanel, Palette::Ember);
    Runtime::Transform& panel = *frame.panel;
    UiFactory::CreateText(panel, "Message", "Your fighter fell!\nJump back in where you dropped?", UiFactory::kCentre, {0.0F, 140.0F},
                          {940.0F, 150.0F}, 48.0F, Palette::Cream);
    // The countdown: a track holding the bar, which grows from its left end.
    auto& track = UiFactory::CreateImage(panel, "Track", UiFactory::kCentre, {0.0F, -5.0F}, {UI::PopupContinue::kBarWidth + 24.0F, 58.0F},
                                         Palette::PanelWell, 29.0F);
    // The bar starts with no width, 12 in from the track's left end. The track is kBarWidth + 24
    // wide, so a bar of kBarWidth also leaves 12 on the right; 34 high in a track of 58, it leaves
    // 12 above and below.
    auto& bar = UiFactory::CreateImage(track.transform(), "Bar", {0.0F, 0.5F}, {12.0F, 0.0F}, {0.0F, 34.0F}, Palette::Ember,
                                       17.0F);
    // With the pivot on the left edge, a change of width moves the right end alone. A centred
    // pivot would make the bar grow both ways and out of the track.
    bar.rectTransform()->pivot = {0.0F, 0.5F};
    // The label is empty because the coin icon and the price text, both children of the button,
    // fill its face.
    Runtime::Button& byCoin = BuildPopupButton(panel, "BtnContinueByCoin", "", {-220.0F, -210.0F}, kWideButton, Palette::Gold);
    BuildCoinIcon(byCoin.transform(), {-95.0F, 6.0F}, 78.0F);
    Runtime::Text& price = UiFactory::CreateText(byCoin.transform(), "TxtCoin", "500", UiFactory::kCentre, {45.0F, 8.0F},
                                                 {220.0F, 100.0F}, 64.0F, Palette::Ink);
    Runtime::Button& byAd = BuildPopupButton(panel, "BtnContinueByAd", "FREE", {220.0F, -210.0F}, kWideButton, Palette::Violet);
    BuildAdBadge(byAd);

    auto& popup = frame.root->AddComponent<UI::PopupContinue>();
    popup._category = "dialog_revive";
    // The popup gets the bar's rectangle and not the track's, so the track keeps its size while
    // the bar changes.
    popup._slider = bar.rectTransform();
    popup._txtCoin = &price;
    OnClick(byCoin, popup, &UI::PopupContinue::OnBtnContinueByCoinPressed);
    OnClick(byAd, popup, &UI::PopupContinue::OnBtnContinueByAdPressed);
    // The offer runs out by itself: a stray tap must not spend coins, and nothing else answers it.
    HoldBack(frame, {&byCoin, &byAd}, {});
    return FinishPopup(frame);
}

Runtime::GameObject& BuildGameOver(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupGameOver::kClassName, "GAME OVER", kDialogPanel, Palette::Ruby);
    Runtime::Transform& panel = *frame.panel;
    UiFactory::CreateText(panel, "Message", "Defeated this time.\nEvery fall makes a fighter tougher!", UiFactory::kCentre,
                          {0.0F, 80.0F}, {940.0F, 200.0F}, 54.0F, Palette::Cream);
    Runtime::Button& home = BuildPopupButton(panel, "BtnHome", "HOME", {-220.0F, -210.0F}, kWideButton, Palette::Sky);
    Runtime::Button& replay = BuildPopupButton(panel, "BtnReplay", "REPLAY", {220.0F, -210.0F}, kWideButton, Palette::Grass);

    auto& popup = frame.root->AddComponent<UI::PopupGameOver>();
    popup._category = "dialog_defeat";
    OnClick(home, popup, &UI::PopupGameOver::OnBtnHomePressed);
    OnClick(replay, popup, &UI::PopupGameOver::OnButtonReplayPressed);
    // A stray tap replays; going home takes a press on HOME itself.
    HoldBack(frame, {&home, &replay}, Call(popup, &UI::PopupGameOver::OnButtonReplayPressed));
    return FinishPopup(frame);
}

} // namespace

// The path comes from the same kClassName that each builder gives to its frame, so a renamed popup
// class keeps the two in step.
void RegisterResultPopups() {
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupVictory::kClassName), BuildVictory);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupContinue::kClassName), BuildContinue);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupGameOver::kClassName), BuildGameOver);
}

} // namespace Karvo::Content
