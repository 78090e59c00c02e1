/*
 * Create builds a panel of key rows in which each key is a button that passes its string to Press.
 * Press turns that string into an edit of the target InputField: one-character strings are typed,
 * and the longer named ones act as special keys. Open and Close set the target and show or hide
 * the panel, and Update closes it once the field stops being focused.
 */
#include "runtime/ui/on_screen_keyboard.h"

#include <array>
#include <cctype>

#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Runtime {

namespace {

/// Ten keys a row; the last row holds the special keys.
constexpr std::array<std::string_view, 4> kRows{"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.?"};
/// Room between keys, as a fraction of a key's width.
constexpr float kGap = 0.08F;

std::string Upper(std::string text) {
    for (char& c : text) {
        // The unsigned cast matters because std::toupper is undefined for negative values other
        // than EOF. Digits and marks come back unchanged.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

OnScreenKeyboard& OnScreenKeyboard::Create(Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, const Look& look) {
    Image& panel = UiFactory::CreateImage(parent, "OnScreenKeyboard", anchor, position, size, look.panel, size.y * 0.06F);
    auto& keyboard = panel.gameObject().AddComponent<OnScreenKeyboard>();
    // One row more than kRows, for the special keys. A 1000 by 500 panel gives pitches of 100 and
    // 100 and a key height of 92.
    const float rows = static_cast<float>(kRows.size() + 1);
    const float pitchX = size.x / 10.0F;
    const float pitchY = size.y / rows;
    const float keyH = pitchY * (1.0F - kGap);
    const auto rowAt = [&](std::size_t index) -> Transform& {
        // Offsets are from the panel's centre, with row 0 on top: at height 500 the five rows sit
        // at 200, 100, 0, -100 and -200.
        const float y = size.y * 0.5F - pitchY * (static_cast<float>(index) + 0.5F);
        return UiFactory::CreateRect(panel.transform(), "Row" + std::to_string(index), UiFactory::kCentre, {0.0F, y}, {size.x, pitchY})
            .transform();
    };
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        Transform& row = rowAt(r);
        for (std::size_t k = 0; k < kRows[r].size(); ++k) {
            const float x = -size.x * 0.5F + pitchX * (static_cast<float>(k) + 0.5F);
            keyboard.AddKey(row, std::string(1, kRows[r][k]), x, pitchX * (1.0F - kGap), keyH, look.key, look);
        }
    }
    // Shift and delete take two columns each, space four, done two.
    Transform& last = rowAt(kRows.size());
    // `column` gives a key's centre and `span` its width. At a pitch of 100, a key on columns 6
    // and 7 is centred at 200 and is 192 wide. One gap is taken off however many columns it
    // covers, so its edges line up with the keys above.
    const auto column = [&](float first, float span) { return -size.x * 0.5F + pitchX * (first + span * 0.5F); };
    const auto span = [&](float columns) { return pitchX * (columns - kGap); };
    keyboard.AddKey(last, std::string(kShift), column(0.0F, 2.0F), span(2.0F), keyH, look.action, look);
    keyboard.AddKey(last, std::string(kSpace), column(2.0F, 4.0F), span(4.0F), keyH, look.key, look);
    keyboard.AddKey(last, std::string(kBackspace), column(6.0F, 2.0F), span(2.0F), keyH, look.action, look);
    keyboard.AddKey(last, std::string(kDone), column(8.0F, 2.0F), span(2.0F), keyH, look.done, look);
    keyboard.Relabel();
    // Hidden only after all the keys are in place; Open shows it.
    panel.gameObject().SetActive(false);
    return keyboard;
}

void OnScreenKeyboard::AddKey(Transform& row, std::string key, float x, float width, float height, Color face, const Look& look) {
    Image& cap = UiFactory::CreateImage(row, "Key", UiFactory::kCentre, {x, 0.0F}, {width, height}, face, height * 0.18F);
    Text& label = UiFactory::CreateText(cap.transform(), "Label", key, UiFactory::kCentre, {}, {width, height},
                                        height * (key.size() > 1 ? 0.34F : 0.52F), look.label);
    // The label covers the key, so it must not take hits; they land on the cap, which carries the
    // button.
    label.raycastTarget = false;
    auto& button = cap.gameObject().AddComponent<Button>();
    button.targetGraphic = &cap;
    // The listener holds a Ref and tests it, so it does not rely on a raw pointer to the keyboard.
    // It also copies `key`, which is moved from only afterwards.
    button.onClick.AddPersistentListener([self = Ref<OnScreenKeyboard>(this), key] {
        if (OnScreenKeyboard* keyboard = self.get()) {
            keyboard->Press(key);
        }
    });
    _keys.push_back({std::move(key), &label});
}

void OnScreenKeyboard::Relabel() {
    for (const Key& k : _keys) {
        Text* label = k.label.get();
        // Special keys have longer names and keep their labels whatever the shift state.
        if (label != nullptr && k.key.size() == 1) {
            label->text = _shifted ? Upper(k.key) : k.key;
        }
    }
}

// The field should be focused first, as InputField::OnPointerClick does; otherwise the next Update
// closes the keys again.
void OnScreenKeyboard::Open(InputField& field) {
    _target = &field;
    gameObject().SetActive(true);
}

void OnScreenKeyboard::Close() {
    _target = nullptr;
    gameObject().SetActive(false);
}

// Also false while a parent of the panel is inactive.
bool OnScreenKeyboard::isOpen() const { return gameObject().activeInHierarchy(); }

void OnScreenKeyboard::Press(std::string_view key) {
    InputField* field = _target.get();
    // Shift comes before the null test because it needs no field. It stays on until pressed again,
    // even after a letter is typed.
    if (key == kShift) {
        _shifted = !_shifted;
        Relabel();
    } else if (field == nullptr) {
        return;
    } else if (key == kDone) {
        // Only the focus is dropped here; the next Update notices and closes the keys.
        field->Unfocus();
    } else if (key == kBackspace) {
        field->Backspace();
    } else if (key == kSpace) {
        field->Type(" ");
    } else {
        field->Type(_shifted ? Upper(std::string(key)) : std::string(key));
    }
}

void OnScreenKeyboard::Update() {
    // The field lost its focus (DONE, Return, or its page went): the keys go too.
    const InputField* field = _target.get();
    if (field == nullptr || !field->focused() || !field->isActiveAndEnabled()) {
        Close();
    }
}

} // namespace Runtime
