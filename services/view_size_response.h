#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Wire record of the view-size answer, in pixels.
struct ViewSizeResponse {
    int width = 0;
    int height = 0;

    std::string ToJson() const;
    /// The record in `text`: integer "width" and "height" from 0 to the largest int. Empty, with
    /// the reason in `error`, when `text` is not one.
    static std::optional<ViewSizeResponse> Parse(std::string_view text, std::string& error);
};

} // namespace Quill::Internal
