#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/ui/pointer_handlers.h"

namespace Runtime {

class OnScreenKeyboard;
class Text;

/// A one-line text entry: a tap or click focuses it (and opens its on-screen keyboard, when it has
/// one); while focused it takes the keyboard's text (SDL text input), Backspace removes the last
/// character and Return ends the entry. A blinking
/// caret follows the text. Control characters never enter it. Main thread only.
class InputField : public Component, public IPointerClickHandler {
public:
    /// Draws the text and the caret.
    Ref<Text> textComponent;
    /// Shown while the field is empty; may be empty.
    std::string placeholder;
    /// Keys on the screen that open when a pointer focuses the field (none: keyboard only).
    Ref<OnScreenKeyboard> keyboard;
    /// Longest text kept, in bytes (whole UTF-8 characters).
    std::size_t characterLimit = 2000;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    bool focused() const { return _focused; }
    void Focus();
    void Unfocus();
    /// Appends typed text (what fits the limit, control characters dropped).
    void Type(std::string_view typed);
    /// Removes the last character.
    void Backspace();

    void OnPointerClick(const PointerEventData& e) override;
    void Update() override;

private:
    void Redraw();

    std::string _text;
    bool _focused = false;
    bool _caretShown = false;
};

} // namespace Runtime
