#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Karvo::UI {

/// Where each popup class's template lives, in the order PreloadPopups creates them.
class MyPrefabPath {
public:
    using Entry = std::pair<std::string, std::string>;

    /// (popup class name, resource path), in preload order.
    static const std::vector<Entry>& Entries();
    /// The resource path of `popupClass`, or empty for a class that has none.
    static std::string PathOf(const std::string& popupClass);
};

} // namespace Karvo::UI
