/*
 * Fills one dialog with a text and its answers, opens it, and on a tap runs the chosen answer
 * before closing. Show decides between the single OK and the Yes and No pair by whether an OK
 * action was given. The three button handlers share Answer, which empties the stored actions
 * before running one.
 */
#include "game/ui/popup_confirm.h"

#include <utility>

#include "game/match/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

namespace {

void ShowButton(const Runtime::Ref<Runtime::Button>& button, bool shown) {
    if (Runtime::Button* b = button.get()) {
        b->gameObject().SetActive(shown);
    }
}

} // namespace

void PopupConfirm::Show(const std::string& content, std::function<void()> cbYes, std::function<void()> cbNo,
                        std::function<void()> cbOk, bool showAd) {
    if (Runtime::Text* text = _txtContent.get()) {
        text->text = content;
    }
    // Read before the move below, which leaves cbOk in an unspecified state.
    const bool ok = static_cast<bool>(cbOk);
    _cbOk = std::move(cbOk);
    _cbYes = ok ? nullptr : std::move(cbYes);
    _cbNo = ok ? nullptr : std::move(cbNo);
    ShowButton(_btnOk, ok);
    ShowButton(_btnYes, !ok);
    ShowButton(_btnNo, !ok);
    // Set before Open, because the enable step reads it to decide on the rectangle ad.
    _showAd = showAd;
    if (Runtime::RectTransform* panel = _panel.get()) {
        panel->anchoredPosition.x = showAd ? _asideOffset : 0.0F;
    }
    Open();
}

void PopupConfirm::ShowOutOfCoin(std::shared_ptr<Engine::Manager::EventManager> events) {
    if (PopupConfirm* confirm = GetInstance()) {
        // The empty last action selects the Yes and No pair.
        confirm->Show(
            kOutOfCoin,
            [events = std::move(events)] {
                if (events) {
                    events->DispatcherListener(Engine::Manager::MyEventID::ShowShop);
                }
            },
            [] {}, {}, true);
    }
}

void PopupConfirm::ButtonYesPressed() { Answer(&PopupConfirm::_cbYes); }
void PopupConfirm::ButtonNoPressed() { Answer(&PopupConfirm::_cbNo); }
void PopupConfirm::ButtonOkPressed() { Answer(&PopupConfirm::_cbOk); }

void PopupConfirm::Answer(std::function<void()> PopupConfirm::*action) {
    PlaySoundTap();
    // Taken out and cleared before the call, so another press arriving while the action runs finds
    // nothing to run again.
    std::function<void()> run = std::move(this->*action);
    _cbYes = nullptr;
    _cbNo = nullptr;
    _cbOk = nullptr;
    if (run) {
        run();
    }
    Hide();
}

} // namespace Karvo::UI
