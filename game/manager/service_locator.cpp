#include "game/manager/service_locator.h"

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"

namespace Karvo::Manager {

ServiceLocator::Map& ServiceLocator::Services() {
    static Map services;
    return services;
}

ServiceLocator::Map::iterator ServiceLocator::Find(std::type_index key) {
    Map& services = Services();
    auto it = services.find(key);
    if (it != services.end() && it->second.life && !it->second.life->alive) {
        services.erase(it);
        return services.end();
    }
    return it;
}

std::size_t ServiceLocator::count() {
    std::erase_if(Services(), [](const auto& entry) { return entry.second.life && !entry.second.life->alive; });
    return Services().size();
}

void ServiceLocator::SaveGame() {
    // Each record is saved only once start-up has registered its manager; both in one
    // transaction, as the one state of the game they are (and one sync to disk instead of two).
    const bool levels = ServiceAvailable<LevelManager>();
    if (ServiceAvailable<DataManager>()) {
        GetService<DataManager>()->SaveWith([levels] {
            if (levels) {
                GetService<LevelManager>()->Save();
            }
        });
    } else if (levels) {
        GetService<LevelManager>()->Save();
    }
}

} // namespace Karvo::Manager
