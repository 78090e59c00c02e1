#include "game/manager/service_locator.h"

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"

namespace Karvo::Manager {

std::map<std::type_index, std::shared_ptr<void>>& ServiceLocator::Services() {
    static std::map<std::type_index, std::shared_ptr<void>> services;
    return services;
}

void ServiceLocator::SaveGame() {
    // Each record is saved only once start-up has registered its manager.
    if (ServiceAvailable<DataManager>()) {
        GetService<DataManager>()->Save();
    }
    if (ServiceAvailable<LevelManager>()) {
        GetService<LevelManager>()->Save();
    }
}

} // namespace Karvo::Manager
