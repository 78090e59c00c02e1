#pragma once
#include <string>
#include <string_view>

namespace Runtime {

/// The tag table of the process: the names a GameObject's tag may take. Starts with
/// "Untagged" (every object's tag until set); games add theirs before tagging with them.
/// Main thread only.
class Tags {
public:
    /// Every object's tag until one is set.
    static constexpr const char* Untagged = "Untagged";

    /// Adds a tag name (an existing one is kept); an empty name is logged and refused.
    static void Define(std::string_view name);
    /// Whether the table holds the name.
    static bool IsDefined(std::string_view name);
};

} // namespace Runtime
