#pragma once
#include <string>
#include <string_view>

#include "services/task_extensions.h"

namespace Quill {

class Utils {
public:
    /// True exactly for "true" (case matters).
    static bool ToBool(std::string_view text) { return text == "true"; }
    static std::string ToString(bool value) { return value ? "true" : "false"; }
    /// Calls `function` now and detaches its task with Forget.
    template <class F>
    static void NoAwait(F&& function) {
        TaskExtensions::Forget(function());
    }
};

} // namespace Quill
