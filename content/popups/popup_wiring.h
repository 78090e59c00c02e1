#pragma once
#include <functional>

#include "runtime/core/ref.h"
#include "runtime/ui/button.h"

namespace Karvo::Content {

/// A call of `popup`'s `handler` for the template to keep; a popup already gone is skipped.
template <class P>
std::function<void()> Call(P& popup, void (P::*handler)()) {
    return [self = Runtime::Ref<P>(popup), handler] {
        if (P* p = self.get()) {
            (p->*handler)();
        }
    };
}

/// Connects `button` to `popup`'s `handler` in the template.
template <class P>
void OnClick(Runtime::Button& button, P& popup, void (P::*handler)()) {
    button.onClick.AddPersistentListener(Call(popup, handler));
}

} // namespace Karvo::Content
