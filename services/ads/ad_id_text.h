#pragma once
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Ad unit ids and app keys as the log may show them: enough to tell two apart, never whole.
class AdIdText {
public:
    /// The first four characters, then one '*' per hidden character; texts of up to eight
    /// characters are hidden whole.
    static std::string Masked(std::string_view id);
};

} // namespace Quill::Internal
