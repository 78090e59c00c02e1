#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class Button;
class InputField;
class Text;
class Transform;

/// Keys on the screen for an InputField, so text can be entered by taps alone: digits, letters
/// (a shift key switches their case), a few marks, space, backspace and DONE, which ends the
/// entry. It opens when its field is focused by a pointer and closes when the field loses focus.
/// Build it with Create; it starts hidden. Main thread only.
class OnScreenKeyboard : public Component {
public:
    /// The colours of the keys.
    struct Look {
        Color panel = Color::Hex(0x1A2238);
        Color key = Color::Hex(0xF4EBD9);
        Color label = Color::Hex(0x0B0F1A);
        Color action = Color::Hex(0x8A93A8);
        Color done = Color::Hex(0x4CC26B);
    };

    /// A hidden keyboard of `size` (canvas units) at `position` from `anchor` of `parent`.
    static OnScreenKeyboard& Create(Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, const Look& look);

    /// The field typed into while open.
    InputField* target() const { return _target.get(); }
    /// Shows the keys for `field`.
    void Open(InputField& field);
    void Close();
    bool isOpen() const;
    /// What a key does: types its text, or a special key's action (kShift, kBackspace, kDone).
    void Press(std::string_view key);
    bool shifted() const { return _shifted; }

    static constexpr std::string_view kShift = "SHIFT";
    static constexpr std::string_view kBackspace = "DEL";
    static constexpr std::string_view kSpace = "SPACE";
    static constexpr std::string_view kDone = "DONE";

    void Update() override;

private:
    void AddKey(Transform& row, std::string key, float x, float width, float height, Color face, const Look& look);
    void Relabel();

    Ref<InputField> _target;
    bool _shifted = false;
    struct Key {
        std::string key;
        Ref<Text> label;
    };
    std::vector<Key> _keys;
};

} // namespace Runtime
