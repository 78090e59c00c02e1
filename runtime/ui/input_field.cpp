/*
 * Keeps the entry in _text and rebuilds the label from it in Redraw. Text from SetText, the
 * display's input and the on-screen keyboard all passes through Type, which filters and shortens
 * it. While focused, Update feeds in typed text and keys and blinks the caret.
 */
#include "runtime/ui/input_field.h"

#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/io/link_opener.h"
#include "runtime/render/display.h"
#include "runtime/ui/on_screen_keyboard.h"
#include "runtime/ui/text.h"

namespace Runtime {

namespace {

constexpr int kBackspace = 8;
constexpr int kReturn = 13;

} // namespace

void InputField::SetText(std::string_view text) {
    _text.clear();
    Type(text);
}

void InputField::Focus() {
    _focused = true;
    Redraw();
}

void InputField::Unfocus() {
    _focused = false;
    Redraw();
}

void InputField::Type(std::string_view typed) {
    std::string clean;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters and must pass. Without the
        // unsigned cast they could be negative and fail the first test.
        if (byte >= 0x20 && byte != 0x7F) {
            clean.push_back(c);
        }
    }
    // Comparing first keeps the unsigned subtraction from wrapping when the limit was lowered:
    // limit 10 with 12 bytes held gives 0.
    const std::size_t room = characterLimit > _text.size() ? characterLimit - _text.size() : 0;
    _text += LinkOpener::Truncate(clean, room);
    Redraw();
}

void InputField::Backspace() {
    // Drop continuation bytes, then the lead byte: one whole character.
    while (!_text.empty() && (static_cast<unsigned char>(_text.back()) & 0xC0U) == 0x80U) {
        _text.pop_back();
    }
    if (!_text.empty()) {
        _text.pop_back();
    }
    Redraw();
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
    if (OnScreenKeyboard* keys = keyboard.get()) {
        keys->Open(*this);
    }
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    if (Display* display = GameLoop::Current().display()) {
        const Input& in = display->input();
        if (!in.typedText().empty()) {
            Type(in.typedText());
        }
        if (in.GetKeyDown(kBackspace)) {
            Backspace();
        }
        if (in.GetKeyDown(kReturn)) {
            Unfocus();
        }
    }
    // Unscaled time keeps the caret blinking while game time is paused; it shows for the first
    // half of each second.
    const bool shown = std::fmod(Time::unscaledTimeAsDouble(), 1.0) < 0.5;
    if (shown != _caretShown) {
        _caretShown = shown;
        Redraw();
    }
}

void InputField::Redraw() {
    Text* label = textComponent.get();
    if (label == nullptr) {
        return;
    }
    if (_text.empty() && !_focused) {
        label->text = placeholder;
        return;
    }
    label->text = _text + (_focused && _caretShown ? "|" : "");
}

} // namespace Runtime
