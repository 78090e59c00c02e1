/*
 * Builds the settings dialog and the rating dialog in code and registers both under their
 * class-name paths. Here the popup component is added right after the frame, and its fields and
 * handlers are filled in as each piece is made. Settings has two switches, a version text and a
 * group of two buttons. The rating dialog stacks three pages of equal size, for stars, feedback
 * and thanks, and just the first starts active; the popup gets a pointer to each page so that it
 * can swap them.
 */
#include "content/popups/setting_popups.h"

#include <string>

#include "content/popups/popup_kit.h"
#include "content/popups/popup_wiring.h"
#include "content/scenes/palette.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/popup_rate.h"
#include "game/ui/popup_setting.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/ui/image.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/on_screen_keyboard.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/toggle.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_polygon.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {


/// A labelled on/off switch; the button takes the press, the toggle draws the state.
Runtime::Button& BuildSwitch(Runtime::Transform& panel, const std::string& label, float y, Runtime::Toggle*& toggleOut) {
    UiFactory::CreateText(panel, label + "Label", label, UiFactory::kCentre, {-180.0F, y}, {360.0F, 90.0F}, 60.0F, Palette::Cream);
    auto& track = UiFactory::CreateImage(panel, label + "Switch", UiFactory::kCentre, {200.0F, y}, {200.0F, 90.0F}, Palette::Muted,
                                         45.0F);
    // The knob starts 50 left of the track's centre, matching `knobTravel` below. It is 74 wide,
    // so at 50 to either side its outer edge is 87 from the centre and keeps 13 clear of the
    // track's end at 100.
    auto& knob = UiFactory::CreateImage(track.transform(), "Knob", UiFactory::kCentre, {-50.0F, 0.0F}, {74.0F, 74.0F},
                                        Palette::Cream, 37.0F);
    // A press on the knob has to reach the track, which carries the button; as a raycast target
    // the knob would cover part of it.
    knob.raycastTarget = false;
    auto& toggle = track.gameObject().AddComponent<Runtime::Toggle>();
    toggle.track = &track;
    toggle.knob = &knob;
    toggle.knobTravel = 50.0F;
    toggle.onColor = Palette::Grass;
    toggle.offColor = Palette::Muted;
    // The return value is already taken by the button, so the toggle goes back through this
    // reference for the caller to hand to the popup.
    toggleOut = &toggle;
    // Toggle and button sit on the track's own object, so the whole 200 by 90 track can be
    // pressed.
    auto& button = track.gameObject().AddComponent<Runtime::Button>();
    button.targetGraphic = &track;
    return button;
}

Runtime::GameObject& BuildSetting(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupSetting::kClassName, "SETTINGS", kDialogPanel, Palette::Sky);
    Runtime::Transform& panel = *frame.panel;
    auto& popup = frame.root->AddComponent<UI::PopupSetting>();
    popup._category = "dialog_settings";
    // Both pointers are null until BuildSwitch sets them in the calls below, so copying them to
    // the popup has to wait until both switches are built.
    Runtime::Toggle* sound = nullptr;
    Runtime::Toggle* music = nullptr;
    OnClick(BuildSwitch(panel, "SOUND", 170.0F, sound), popup, &UI::PopupSetting::OnSoundToglePressed);
    OnClick(BuildSwitch(panel, "MUSIC", 50.0F, music), popup, &UI::PopupSetting::OnMusicToglePresssed);
    popup.toggleSound = sound;
    popup.toggleMusic = music;
    popup.versionText = &UiFactory::CreateText(panel, "VersionText", "Version: ", UiFactory::kCentre, {0.0F, -70.0F},
                                               {800.0F, 60.0F}, 40.0F, Palette::Muted);
    // CONTINUE and HOME share one parent so that the popup can show or hide the pair through
    // `popup.buttons`. Their positions count from the group's centre: 380 wide at -210 and 210,
    // they cover -400 to -20 and 20 to 400 of its -450 to 450.
    Runtime::RectTransform& group = UiFactory::CreateRect(panel, "Buttons", UiFactory::kCentre, {0.0F, -215.0F}, {900.0F, 150.0F});
    OnClick(BuildPopupButton(group.transform(), "BtnContinue", "CONTINUE", {-210.0F, 0.0F}, {380.0F, 130.0F},
                             Palette::Grass),
            popup, &UI::PopupSetting::OnBtnContinuePressed);
    OnClick(BuildPopupButton(group.transform(), "BtnHome", "HOME", {210.0F, 0.0F}, {380.0F, 130.0F}, Palette::Ember),
            popup, &UI::PopupSetting::OnBtnHomePressed);
    popup.buttons = &group.gameObject();
    OnClick(BuildCloseButton(panel, kDialogClosePosition), popup, &UI::PopupSetting::OnButtonClose);
    return FinishPopup(frame);
}

/// The on-screen keys in the menus' colours.
Runtime::OnScreenKeyboard::Look KeyboardLook() {
    // Starts from the defaults of Look, so a field that is not assigned below keeps its default.
    Runtime::OnScreenKeyboard::Look look;
    look.panel = Palette::PanelRim;
    look.key = Palette::Cream;
    look.label = Palette::Ink;
    look.action = Palette::Muted;
    look.done = Palette::Grass;
    return look;
}

// A page is centred on the panel and has the size of the dialog, so positions on it read the same
// as positions on the panel, and the pages lie exactly over one another.
Runtime::RectTransform& BuildPage(Runtime::Transform& panel, const std::string& name) {
    return UiFactory::CreateRect(panel, name, UiFactory::kCentre, {}, kDialogPanel);
}

Runtime::GameObject& BuildRate(Runtime::Transform* parent) {
    const PopupFrame frame = BuildPopupFrame(parent, UI::PopupRate::kClassName, "RATE KARVO", kDialogPanel, Palette::Gold);
    Runtime::Transform& panel = *frame.panel;
    auto& popup = frame.root->AddComponent<UI::PopupRate>();
    popup._category = "dialog_rate";
    popup._starLight = Palette::Gold;
    // The same colour the stars are built with below, so a star set back to grey looks as it did
    // at the start.
    popup._starGray = Palette::PanelRim;

    Runtime::RectTransform& rate = BuildPage(panel, "RateContainer");
    UiFactory::CreateText(rate.transform(), "Question", "Enjoying the brawls? Rate us!", UiFactory::kCentre, {0.0F, 170.0F},
                          {900.0F, 80.0F}, 54.0F, Palette::Cream);
    for (int i = 0; i < 5; ++i) {
        // The third star is the middle one: i from 0 to 4 gives x -340, -170, 0, 170 and 340. With
        // hit boxes 160 wide, 10 stays free between neighbours.
        const Vector2 position{static_cast<float>(i - 2) * 170.0F, 20.0F};
        // A fully transparent square takes the press, so a tap between the points of the star
        // counts too. The drawn star is its child and is what the popup recolours.
        auto& hit = UiFactory::CreateImage(rate.transform(), "Star" + std::to_string(i + 1), UiFactory::kCentre, position,
                                           {160.0F, 160.0F}, Runtime::Color{0.0F, 0.0F, 0.0F, 0.0F});
        Runtime::UiPolygon& star = BuildStar(hit.transform(), {}, 150.0F, Palette::PanelRim);
        // Slot 0 holds the first star, while the handler below is given numbers from 1 to 5.
        popup._stars[static_cast<std::size_t>(i)] = &star;
        auto& button = hit.gameObject().AddComponent<Runtime::Button>();
        // Call cannot be used here, since it takes handlers without arguments. The same guard is
        // written out: the Ref skips a popup that is gone, and `i` is captured by value so that
        // each button keeps its own number after the loop moves on.
        button.onClick.AddPersistentListener([self = Runtime::Ref<UI::PopupRate>(popup), i] {
            if (UI::PopupRate* p = self.get()) {
                p->OnButtonStar(i + 1);
            }
        });
    }
    OnClick(BuildPopupButton(rate.transform(), "BtnRate", "RATE", {0.0F, -220.0F}, {380.0F, 130.0F}, Palette::Grass),
            popup, &UI::PopupRate::OnButtonRate);
    popup._rateContainer = &rate.gameObject();

    Runtime::RectTransform& suggestion = BuildPage(panel, "SuggestionContainer");
    UiFactory::CreateText(suggestion.transform(), "Ask", "How can we make Karvo better?", UiFactory::kCentre, {0.0F, 190.0F},
                          {900.0F, 80.0F}, 54.0F, Palette::Cream);
    auto& box = UiFactory::CreateImage(suggestion.transform(), "Feedback", UiFactory::kCentre, {-120.0F, 60.0F}, {720.0F, 120.0F},
                                       Palette::PanelWell, 24.0F);
    Runtime::Text& typed = UiFactory::CreateText(box.transform(), "Text", "", UiFactory::kCentre, {}, {680.0F, 100.0F}, 42.0F,
                                                 Palette::Cream, Runtime::TextAlign::Left);
    // Taps on the text must reach the box under it, which carries the input field.
    typed.raycastTarget = false;
    auto& field = box.gameObject().AddComponent<Runtime::InputField>();
    field.textComponent = &typed;
    field.placeholder = "Tap here and type";
    // The limit is the popup's own constant, so the field cannot hold more than the popup means to
    // send.
    field.characterLimit = UI::PopupRate::kMaxBody;
    // Taps alone can write the feedback: the keys open under the field, over the screen's foot.
    field.keyboard = &Runtime::OnScreenKeyboard::Create(suggestion.transform(), UiFactory::kCentre, {0.0F, -320.0F},
                                                        {1500.0F, 400.0F}, KeyboardLook());
    popup._txtFeedback = &field;
    OnClick(BuildPopupButton(suggestion.transform(), "BtnSend", "SEND", {350.0F, 60.0F}, {240.0F, 120.0F}, Palette::Grass), popup,
            &UI::PopupRate::OnButtonSend);
    // The page is switched off once its contents are built and wired. The keyboard is its child,
    // so it is hidden along with the page.
    suggestion.gameObject().SetActive(false);
    popup._suggestionContainer = &suggestion.gameObject();

    Runtime::RectTransform& thank = BuildPage(panel, "ThankContainer");
    UiFactory::CreateText(thank.transform(), "Thanks", "Thank you!", UiFactory::kCentre, {0.0F, 40.0F}, {900.0F, 120.0F}, 90.0F,
                          Palette::Gold);
    thank.gameObject().SetActive(false);
    popup._thankContainer = &thank.gameObject();

    // The template argument is spelled out because OnButtonHide belongs to the base class:
    // deduction would get PopupRate from `popup` and PopupBase<> from the handler, and the call
    // would not compile.
    OnClick<UI::PopupBase<>>(BuildCloseButton(panel, kDialogClosePosition), popup, &UI::PopupBase<>::OnButtonHide);
    return FinishPopup(frame);
}

} // namespace

void RegisterSettingPopups() {
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupSetting::kClassName), BuildSetting);
    Runtime::Resources::RegisterTemplate(UI::MyPrefabPath::PathOf(UI::PopupRate::kClassName), BuildRate);
}

} // namespace Karvo::Content
