/*
 * Keeps the id's length while hiding it: ten characters become four shown and six stars, eight
 * become eight stars.
 */
#include "services/ads/ad_id_text.h"

namespace Quill::Internal {

std::string AdIdText::Masked(std::string_view id) {
    constexpr std::size_t kShown = 4;
    constexpr std::size_t kShortest = 8;
    const std::size_t shown = id.size() <= kShortest ? 0 : kShown;
    return std::string(id.substr(0, shown)) + std::string(id.size() - shown, '*');
}

} // namespace Quill::Internal
