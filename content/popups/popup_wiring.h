#pragma once
#include "runtime/core/ref.h"
#include "runtime/ui/button.h"

namespace Karvo::Content {

/// Connects `button` to `popup`'s `handler` in the template; a popup already gone is skipped.
template <class P>
void OnClick(Runtime::Button& button, P& popup, void (P::*handler)()) {
    button.onClick.AddPersistentListener([self = Runtime::Ref<P>(popup), handler] {
        if (P* p = self.get()) {
            (p->*handler)();
        }
    });
}

} // namespace Karvo::Content
