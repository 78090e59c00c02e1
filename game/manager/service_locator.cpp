#include "game/manager/service_locator.h"

namespace Karvo::Manager {

std::map<std::type_index, std::shared_ptr<void>>& ServiceLocator::Services() {
    static std::map<std::type_index, std::shared_ptr<void>> services;
    return services;
}

void ServiceLocator::SaveGame() {
    // The data and level records join here as they are registered by start-up.
}

} // namespace Karvo::Manager
