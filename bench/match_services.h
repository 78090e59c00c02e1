#pragma once
#include <memory>

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/game_loop.h"
#include "services/default_data_manager.h"

namespace KarvoBench {

/// The saved data a campaign match has registered, so weapon hits find their damage record and
/// hurt, as in the game (without it every hit throws and does nothing). Removed again at the end.
class MatchServices {
public:
    explicit MatchServices(Runtime::GameLoop& engine) {
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
        Karvo::Manager::ServiceLocator::AddService(std::make_shared<Karvo::Manager::DataManager>(
            std::make_shared<Quill::DefaultDataManager>(engine.preferences())));
    }
    ~MatchServices() { Karvo::Manager::ServiceLocator::Reset(); }
    MatchServices(const MatchServices&) = delete;
    MatchServices& operator=(const MatchServices&) = delete;
};

} // namespace KarvoBench
