#pragma once
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Builds the per-ad bridge tags: prefix + suffix + ad id.
class MessageHelper {
public:
    MessageHelper(std::string prefix, std::string adId) : _prefix(std::move(prefix)), _adId(std::move(adId)) {}
    std::string Tag(std::string_view suffix) const { return _prefix + std::string(suffix) + _adId; }

private:
    std::string _prefix;
    std::string _adId;
};

} // namespace Quill::Internal
