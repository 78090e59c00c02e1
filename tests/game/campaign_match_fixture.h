#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/content_registry.h"
#include "game/manager/data_manager.h"
#include "game/manager/enemy_strategy.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/match/i_match_result_handler.h"
#include "runtime/core/scene_manager.h"
#include "runtime/physics/physics_layers.h"
#include "services/default_data_manager.h"
#include "services/default_scene_loader.h"
#include "services/service_locator.h"
#include "tests/game/fighter_fixture.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {

/// Keeps every match result the scene reports.
class RecordingResults : public Karvo::Match::IMatchResultHandler {
public:
    std::vector<Karvo::Match::MatchResult> results;
    void OnMatchResult(const Karvo::Match::MatchResult& result) override { results.push_back(result); }
};

/// A headless engine with the saved data, level data (holding the strategies a test gives), the
/// event bus and a result recorder registered, as start-up leaves them for a match.
class MatchTest : public EngineTest {
protected:
    MatchTest() {
        using Karvo::Manager::ServiceLocator;
        store = std::make_shared<Quill::DefaultDataManager>(engine->preferences());
        player = std::make_shared<Karvo::Manager::DataManager>(store);
        ServiceLocator::AddService(player);
        levels = std::make_shared<Karvo::Manager::LevelManager>(store, std::make_shared<SilentRemoteConfig>());
        ServiceLocator::AddService(levels);
        events = std::make_shared<Engine::Manager::EventManager>();
        ServiceLocator::AddService(events);
        results = std::make_shared<RecordingResults>();
        ServiceLocator::AddService<Karvo::Match::IMatchResultHandler>(results);
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
        Quill::ServiceLocator::Provide(std::make_shared<Quill::DefaultSceneLoader>());
        Runtime::PhysicsLayers::Reset();
    }
    ~MatchTest() override {
        engine.reset();
        Runtime::PhysicsLayers::Reset();
        Quill::ServiceLocator::Reset();
        Karvo::Manager::ServiceLocator::Reset();
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
        Karvo::Manager::LevelManager::currentMap = 0;
    }

    /// Makes `strategy` the one and only level, and the level to play.
    void PlayLevel(Karvo::Manager::EnemyStrategy strategy) {
        levels->enemyConfig.LevelEnenyStrategys = {std::move(strategy)};
        levels->data.level = 1;
    }

    /// Loads the match scene `name` with the game's content and runs its first frame.
    template <class Controller>
    Controller& LoadMatch(const char* name) {
        Karvo::Content::RegisterScenes(engine->scenes());
        engine->scenes().LoadScene(name);
        engine->RunFrame();
        auto* controller = engine->scenes().FindObjectOfType<Controller>();
        if (controller == nullptr) {
            throw std::runtime_error(std::string("no controller in ") + name);
        }
        return *controller;
    }

    Karvo::Manager::DataManager& dataManager() { return *player; }
    /// What the store holds now (not the live records).
    std::int32_t StoredCoins() const { return store->Get<Karvo::Manager::DataManager::Data>(Karvo::Manager::DataManager::Key, {}).coin; }
    std::int32_t StoredLevel() const {
        return store->Get<Karvo::Manager::LevelManager::Data>(Karvo::Manager::LevelManager::Key, {}).level;
    }

    std::shared_ptr<Quill::IDataManager> store;
    std::shared_ptr<Karvo::Manager::DataManager> player;
    std::shared_ptr<Karvo::Manager::LevelManager> levels;
    std::shared_ptr<Engine::Manager::EventManager> events;
    std::shared_ptr<RecordingResults> results;
};

} // namespace KarvoTest
