#pragma once
#include <string>

#include "runtime/core/color.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/button.h"

namespace Runtime {
class Text;
class Transform;
} // namespace Runtime

namespace Karvo::UI {
class WeaponList;
} // namespace Karvo::UI

namespace Karvo::Content {

/// Connects `button` to `handler` called on `controller`; a controller already gone is skipped.
template <class C, class F>
void OnPress(Runtime::Button& button, C& controller, F handler) {
    button.onClick.AddPersistentListener([self = Runtime::Ref<C>(&controller), handler] {
        if (C* c = self.get()) {
            handler(*c);
        }
    });
}

/// The night sky and the dusk horizon every menu screen stands on.
void BuildMenuBackdrop(Runtime::Transform& root);
/// A raised menu button whose label is a separate text the controller may rewrite.
Runtime::Button& BuildLabelledButton(Runtime::Transform& parent, const std::string& name, const std::string& label,
                                     Runtime::Vector2 position, Runtime::Vector2 size, Runtime::Color face,
                                     Runtime::Text** labelOut = nullptr);
/// A round arrow button pointing left or right.
Runtime::Button& BuildArrowButton(Runtime::Transform& parent, const std::string& name, bool left,
                                  Runtime::Vector2 position);
/// The coin counter with its shop button, at the top-right corner.
void BuildShopBar(Runtime::Transform& root);
/// The small round home and settings buttons at the top-left corner.
Runtime::Button& BuildCornerButton(Runtime::Transform& root, const std::string& name, const std::string& glyph,
                                   float x);
/// Seven weapon previews (Random first) at `position`; all hidden until the controller picks one.
UI::WeaponList& BuildWeaponList(Runtime::Transform& parent, const std::string& name, Runtime::Vector2 position);

} // namespace Karvo::Content
