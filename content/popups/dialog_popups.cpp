/*
 * Builds the trees of two dialogs, a message with YES, NO and OK buttons and a waiting spinner,
 * and registers both builders as templates. Each builder takes an inactive root from the popup
 * kit, adds the visuals, then adds the popup component and fills in its fields. Activation comes
 * last, so the component has its references by the time it first becomes active.
 */
#include "content/popups/dialog_popups.h"

#include "content/popups/popup_kit.h"
#include "content/popups/popup_wiring.h"
#include "content/scenes/palette.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_waiting.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_ring.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {


Runtime::GameObject& BuildConfirm(Runtime::Transform* parent) {
    // No title: the same dialog asks questions and gives notices.
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupConfirm::kClassName, "", {940.0F, 520.0F}, Palette::Sky);
    Runtime::Transform& panel = *frame.panel;
    Runtime::Text& content =
        UiFactory::CreateText(panel, "TxtContent", "", UiFactory::kCentre, {0.0F, 75.0F}, {800.0F, 260.0F}, 56.0F, Palette::Cream);
    // Messages vary in length. The box spans y -55 to 205 and the buttons reach up to -80, so
    // wrapped lines have 260 units before they near the buttons.
    content.wrap = true;
    const Vector2 size{340.0F, 140.0F};
    // YES covers x -370 to -30 and NO 30 to 370, while OK covers -170 to 170 on the same row. OK
    // overlaps both, so the layout works with either the pair or OK alone showing.
    Runtime::Button& yes = BuildPopupButton(panel, "BtnYes", "YES", {-200.0F, -150.0F}, size, Palette::Grass);
    Runtime::Button& no = BuildPopupButton(panel, "BtnNo", "NO", {200.0F, -150.0F}, size, Palette::Ruby);
    Runtime::Button& ok = BuildPopupButton(panel, "BtnOk", "OK", {0.0F, -150.0F}, size, Palette::Grass);

    auto& popup = frame.root->AddComponent<UI::PopupConfirm>();
    popup._onlyMe = false;
    popup._category = "dialog_confirm";
    popup._txtContent = &content;
    popup._btnYes = &yes;
    popup._btnNo = &no;
    popup._btnOk = &ok;
    // The rectangle ad is centred a quarter of the width from the left, 900 px wide at this view's
    // density: beside it the panel's left edge sits at its right edge.
    popup._panel = panel.gameObject().GetComponent<Runtime::RectTransform>();
    // Half of the panel's 940 width: a shift right by this much puts the left edge on the parent's
    // centre line. Change it together with the panel width.
    popup._asideOffset = 470.0F;
    OnClick(yes, popup, &UI::PopupConfirm::ButtonYesPressed);
    OnClick(no, popup, &UI::PopupConfirm::ButtonNoPressed);
    OnClick(ok, popup, &UI::PopupConfirm::ButtonOkPressed);
    return FinishPopup(frame);
}

Runtime::GameObject& BuildWaiting(Runtime::Transform* parent) {
    // Only the dim and the spinner: it stands over a popup that stays open below.
    Runtime::GameObject& root = BuildPopupBackdrop(parent, UI::PopupWaiting::kClassName, 0.55F);
    // There is no panel here; FinishPopup reads only the root, so the null is never followed.
    const PopupFrame frame{&root, nullptr};
    Runtime::RectTransform& spinner = UiFactory::CreateRect(root.transform(), "WaitingRun", UiFactory::kCentre, {0.0F, 40.0F},
                                                            {170.0F, 170.0F});
    auto& ring = spinner.gameObject().AddComponent<Runtime::UiRing>();
    ring.color = Palette::Gold;
    ring.raycastTarget = false;
    UiFactory::CreateText(root.transform(), "Label", "Please wait...", UiFactory::kCentre, {0.0F, -110.0F}, {800.0F, 80.0F}, 50.0F,
                          Palette::Cream);

    auto& popup = root.AddComponent<UI::PopupWaiting>();
    popup._onlyMe = false;
    popup.waitingRun = &spinner;
    return FinishPopup(frame);
}

} // namespace

void RegisterDialogPopups() {
    // The class name gives both the path and the root object's name, which keeps the two in step.
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupConfirm::kClassName), BuildConfirm);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupWaiting::kClassName), BuildWaiting);
}

} // namespace Karvo::Content
