#include "app/match_runner.h"

#include <iostream>

#include "game/entities/weapon_type.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/autopilot.h"
#include "game/ui/level_scene_base.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"
#include "services/default_scene_loader.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"

namespace Karvo::App {

using Engine::Entities::WeaponType;
using Manager::LevelManager;

namespace {

/// A chosen weapon, or one drawn for a Random choice (a match never starts with Random in hand).
WeaponType Resolve(int choice) {
    return static_cast<WeaponType>(choice != 0 ? choice : Runtime::Random::Range(1, 7));
}

LevelManager::weapon_type HowPicked(int choice) {
    return choice != 0 ? LevelManager::weapon_type::weapon_selected : LevelManager::weapon_type::weapon_random;
}

} // namespace

MatchRunner::MatchRunner(Runtime::Engine& engine, const Options& options) : _engine(&engine), _options(options) {}

const char* MatchRunner::SceneName() const {
    return _options.campaignLevel ? UI::LevelSceneCampaign::kSceneName : UI::LevelSceneVesus::kSceneName;
}

void MatchRunner::AfterFrame() {
    if (!_options.match()) {
        return;
    }
    const std::string& active = _engine->scenes().activeScene().name();
    // Start-up ends on the start menu: the match replaces it.
    if (!_started && active == "StartMenu") {
        _started = true;
        StartMatch();
        return;
    }
    if (_started && _options.autopilot && !_autopilotAdded && active == SceneName()) {
        _autopilotAdded = true;
        Runtime::GameObject::Create("Autopilot").AddComponent<Match::Autopilot>();
    }
}

void MatchRunner::StartMatch() {
    auto levels = Manager::ServiceLocator::GetService<LevelManager>();
    // The match is chosen here, not earned: the saved progress and choices come back afterwards.
    _savedChoices = levels->data;
    LevelManager::weapon = Resolve(_options.weapon);
    LevelManager::weaponType = HowPicked(_options.weapon);
    levels->data.playerWeapon = _options.weapon;
    if (_options.campaignLevel) {
        LevelManager::currentMode = LevelManager::GameMode::Campaign;
        levels->data.level = *_options.campaignLevel;
    } else {
        LevelManager::currentMode = LevelManager::GameMode::Vesus;
        levels->data.map = *_options.versusMap;
        LevelManager::currentMap = *_options.versusMap;
        levels->data.enemyWeapon = _options.enemyWeapon;
        LevelManager::enemy_weapon = Resolve(_options.enemyWeapon);
        LevelManager::enemy_weaponType = HowPicked(_options.enemyWeapon);
        levels->data.player2 = _options.player2;
    }
    Manager::ServiceLocator::AddService<Match::IMatchResultHandler>(
        std::shared_ptr<Match::IMatchResultHandler>(std::shared_ptr<void>{}, this));
    Runtime::Log::Info(std::string("Command line match: loading ") + SceneName());
    Quill::TaskExtensions::Forget(
        Quill::ServiceLocator::Resolve<Quill::DefaultSceneLoader>()->LoadScene<UI::LevelSceneBase>(SceneName()));
}

void MatchRunner::OnMatchResult(const Match::MatchResult& result) {
    _result = result;
    std::cout << result.Line() << std::endl;
    if (_options.headless) {
        _engine->RequestQuit();
    }
}

int MatchRunner::Finish() {
    if (!_options.match()) {
        return 0;
    }
    if (!_result) {
        if (auto* scene = _engine->scenes().FindObjectOfType<UI::LevelSceneBase>()) {
            scene->EndByTimeout();
        } else {
            Match::MatchResult never;
            never.outcome = Match::MatchResult::Outcome::Timeout;
            never.mode = _options.campaignLevel ? LevelManager::GameMode::Campaign : LevelManager::GameMode::Vesus;
            never.number = _options.campaignLevel.value_or(_options.versusMap.value_or(0));
            OnMatchResult(never);
        }
    }
    Manager::ServiceLocator::RemoveService<Match::IMatchResultHandler>(this);
    if (_savedChoices && Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        Manager::ServiceLocator::GetService<LevelManager>()->data = *_savedChoices;
    }
    switch (_result->outcome) {
    case Match::MatchResult::Outcome::Won:
        return kWon;
    case Match::MatchResult::Outcome::Lost:
        return kLost;
    case Match::MatchResult::Outcome::Timeout:
        return kTimeout;
    }
    return kTimeout;
}

} // namespace Karvo::App
