#pragma once
#include <functional>
#include <string>

#include "game/ui/popup_base.h"

namespace Runtime {
class Button;
class RectTransform;
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// A question or a notice over whatever is open: Yes and No, or a single OK. It does not close
/// the popups under it, so a countdown below it waits.
class PopupConfirm : public PopupBase<PopupConfirm> {
public:
    static constexpr const char* kClassName = "PopupConfirm";
    /// The out-of-coin question.
    static constexpr const char* kOutOfCoin = "Out of coin. Do you want to buy more?";

    // Template data.
    Runtime::Ref<Runtime::Text> _txtContent;
    Runtime::Ref<Runtime::Button> _btnYes;
    Runtime::Ref<Runtime::Button> _btnNo;
    Runtime::Ref<Runtime::Button> _btnOk;
    /// The dialog panel: it stands aside, in the right half, while the rectangle ad takes the left.
    Runtime::Ref<Runtime::RectTransform> _panel;
    /// How far right the panel moves while the rectangle ad is shown, in view pixels.
    float _asideOffset = 0.0F;

    /// Shows `content` ("\n" breaks lines). With `cbOk` only OK is shown; otherwise Yes and No.
    /// `showAd`: the rectangle ad while it is open.
    void Show(const std::string& content, std::function<void()> cbYes, std::function<void()> cbNo,
              std::function<void()> cbOk, bool showAd);
    /// A confirmation is shown only with its content and answers.
    void Show(std::function<void()>) override {}
    /// The out-of-coin question with the rectangle ad: Yes dispatches ShowShop on `events` (the
    /// coin shop opens over what is open), No does nothing. Nothing when the popup is missing.
    static void ShowOutOfCoin(std::shared_ptr<Engine::Manager::EventManager> events);

    /// Tap sound, the answer's action (while still open), then closes.
    void ButtonYesPressed();
    void ButtonNoPressed();
    void ButtonOkPressed();

private:
    void Answer(std::function<void()> PopupConfirm::*action);

    std::function<void()> _cbYes;
    std::function<void()> _cbNo;
    std::function<void()> _cbOk;
};

} // namespace Karvo::UI
