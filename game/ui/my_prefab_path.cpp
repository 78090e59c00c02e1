/*
 * Maps popup class names to template paths through one fixed table, which PopupBase walks to
 * preload popups and searches to create a single one.
 */
#include "game/ui/my_prefab_path.h"

namespace Karvo::UI {

const std::vector<MyPrefabPath::Entry>& MyPrefabPath::Entries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Entry> entries{
        {"PopupVictory", "Prefabs/Popup/PopupVictory"},
        {"PopupContinue", "Prefabs/Popup/PopupContinue"},
        {"PopupGameOver", "Prefabs/Popup/PopupGameOver"},
        {"PopupSetting", "Prefabs/Popup/PopupSetting"},
        {"PopupConfirm", "Prefabs/Popup/PopupConfirm"},
        {"PopupWaiting", "Prefabs/Popup/PopupWaiting"},
        {"PopupShopBooster", "Prefabs/Popup/Booster/PopupShopBooster"},
        {"PopupShop", "Prefabs/Popup/Shop/PopupShop"},
        {"PopupRate", "Prefabs/Popup/PopupRate"},
    };
    return entries;
}

std::string MyPrefabPath::PathOf(const std::string& popupClass) {
    // The match is exact, including case.
    for (const Entry& e : Entries()) {
        if (e.first == popupClass) {
            return e.second;
        }
    }
    return {};
}

} // namespace Karvo::UI
