/*
 * Loads, checks and saves the player's level record, and supplies the enemy strategy for each
 * campaign level. Start-up enters through Initialize, which runs Load once: the record comes from
 * the data store and is forced into range, then the strategy document is taken from remote
 * configuration or, failing that, from the packaged resource. GetEnemyStrategy reads what Load
 * left behind, so it is of use only after Load has succeeded.
 */
#include "game/manager/level_manager.h"

#include <optional>
#include <string>
#include <utility>

#include "game/entities/weapon_kind.h"
#include "game/manager/key_config.h"
#include "game/ui/popup_layer.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/io/resources.h"

namespace Karvo::Manager {
namespace {

/// A saved value outside what the game can show or play is reset, so one bad record cannot make
/// every later launch fail.
void KeepInRange(const char* name, std::int32_t& value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
    // Both bounds are inclusive.
    if (value >= low && value <= high) {
        return;
    }
    Runtime::Log::Warning("LevelManager: Load: " + std::string(name) + " = " + std::to_string(value) + " is outside " +
                          std::to_string(low) + " to " + std::to_string(high) + "; using " + std::to_string(fallback));
    value = fallback;
}

// Called from the constructor's initialiser list, so a null service stops construction instead of
// failing later inside Load.
std::shared_ptr<Quill::IDataManager> Required(std::shared_ptr<Quill::IDataManager> service) {
    if (!service) {
        throw Runtime::Error("LevelManager needs a data manager.");
    }
    return service;
}

std::shared_ptr<Quill::IRemoteConfigManager> Required(std::shared_ptr<Quill::IRemoteConfigManager> service) {
    if (!service) {
        throw Runtime::Error("LevelManager needs a remote configuration manager.");
    }
    return service;
}

} // namespace

void to_json(Quill::Json& json, const LevelManager::Data& data) {
    json = Quill::Json::object();
    json["weaponLevel"] = data.weaponLevel;
    json["booster"] = data.booster;
    json["level"] = data.level;
    json["map"] = data.map;
    json["healthBarOn"] = data.healthBarOn;
    json["playerWeapon"] = data.playerWeapon;
    json["enemyWeapon"] = data.enemyWeapon;
    json["player2"] = data.player2;
}

// The names must match those in to_json. A member added to Data needs a line in both functions, or
// its value is lost between saving and loading.
void ReadRecord(Quill::RecordReader& reader, LevelManager::Data& data) {
    reader.Int32("weaponLevel", data.weaponLevel);
    reader.Int32("booster", data.booster);
    reader.Int32("level", data.level);
    reader.Int32("map", data.map);
    reader.Bool("healthBarOn", data.healthBarOn);
    reader.Int32("playerWeapon", data.playerWeapon);
    reader.Int32("enemyWeapon", data.enemyWeapon);
    reader.Bool("player2", data.player2);
}

LevelManager::LevelManager(std::shared_ptr<Quill::IDataManager> defaultDataManager,
                           std::shared_ptr<Quill::IRemoteConfigManager> remoteConfigManager)
    : _defaultDataManager(Required(std::move(defaultDataManager))),
      _remoteConfigManager(Required(std::move(remoteConfigManager))) {}

Quill::Task<bool> LevelManager::Initialize() {
    // The lambda only forwards to a member coroutine, which keeps `this` itself and so does not
    // depend on the lambda's captures staying alive.
    return initializationTask.Get([this] { return InitializeImpl(); });
}

Quill::Task<bool> LevelManager::InitializeImpl() {
    Load();
    co_return true;
}

// The strategy comes last because it can throw; by then the record is already read and in range.
// Corrected values live in memory only, until something calls Save().
void LevelManager::Load() {
    data = _defaultDataManager->Get<Data>(Key, data);
    KeepRecordInRange();
    enemyConfig = LoadEnemyConfig();
}

void LevelManager::KeepRecordInRange() {
    // The fallback is the nearer end of the range: a saved 0 becomes 1, and a saved 31 becomes 30,
    // so a player past the last level is not sent back to the first.
    KeepInRange("level", data.level, 1, MaxLevel, data.level < 1 ? 1 : MaxLevel);
    KeepInRange("map", data.map, 0, MaxMapVesus, 0);
    // Taken from the weapon table, so the limit follows when a kind is added; seven kinds give a
    // highest value of 6.
    constexpr auto kLastKind = static_cast<std::int32_t>(Engine::Entities::kWeaponKinds.size()) - 1;
    KeepInRange("playerWeapon", data.playerWeapon, 0, kLastKind, 0);
    KeepInRange("enemyWeapon", data.enemyWeapon, 0, kLastKind, 0);
}

// A document can fail in two ways, by an exception from Parse or by a non-empty answer from
// Problem. Both end as text in `problem` with an empty result, so callers need no exception
// handling of their own. On success `problem` is left empty, whatever it held before.
std::optional<LevelManager::EnemyConfig> LevelManager::ParseEnemyStrategy(std::string_view text, std::string& problem) {
    try {
        EnemyConfig config = EnemyConfig::Parse(text);
        problem = config.Problem(MaxLevel);
        if (problem.empty()) {
            return config;
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

std::string LevelManager::EnemyStrategyProblem(std::string_view text) {
    std::string problem;
    ParseEnemyStrategy(text, problem);
    return problem;
}

LevelManager::EnemyConfig LevelManager::LoadEnemyConfig() {
    const std::optional<std::string> packaged = Runtime::Resources::LoadText(kPackagedEnemyStrategy);
    std::string problem;
    std::string text;
    try {
        // A failing lookup becomes a problem text, so it leads to the packaged document instead of
        // ending the load.
        text = _remoteConfigManager->GetString(KeyConfig::ConfigLevel::enemy_strategy);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // Only a document that differs from the packaged one is worth a try of its own.
    if (problem.empty() && !(packaged && text == *packaged)) {
        if (std::optional<EnemyConfig> remote = ParseEnemyStrategy(text, problem)) {
            return std::move(*remote);
        }
    }
    // A remote text equal to the packaged one leaves `problem` empty and gets here without an
    // error line.
    if (!problem.empty()) {
        Runtime::Log::Error("LevelManager: Load: the remote enemy strategy cannot be used (" + problem +
                            "); using the packaged " + std::string(kPackagedEnemyStrategy));
    }
    const std::string failure = "LevelManager: Load: the packaged enemy strategy " + std::string(kPackagedEnemyStrategy);
    if (!packaged) {
        throw Runtime::Error(failure + " is missing");
    }
    // This parse replaces any remote problem in `problem`, so the exception below names the
    // packaged document's own fault.
    if (std::optional<EnemyConfig> config = ParseEnemyStrategy(*packaged, problem)) {
        return std::move(*config);
    }
    throw Runtime::Error(failure + " cannot be used: " + problem);
}

void LevelManager::Save() { _defaultDataManager->Set(Key, data); }

// The reference points into enemyConfig, so it must not be kept across another Load().
const EnemyStrategy& LevelManager::GetEnemyStrategy(std::int32_t level) const {
    const std::int32_t number = level == 0 ? data.level : level;
    const auto& levels = enemyConfig.LevelEnenyStrategys;
    // Levels count from 1 and the vector from 0: level 30 reads index 29, and with 30 entries
    // level 31 throws. The check also covers a saved level that was changed after Load.
    if (number < 1 || static_cast<std::size_t>(number) > levels.size()) {
        throw Runtime::Error("LevelManager: GetEnemyStrategy: level = " + std::to_string(number) +
                             ": the enemy strategy holds levels 1 to " + std::to_string(levels.size()));
    }
    return levels[static_cast<std::size_t>(number) - 1];
}

std::int32_t LevelManager::PopupCount() {
    const UI::PopupLayer* layer = UI::PopupLayer::Current();
    return layer != nullptr ? layer->ShownCount() : 0;
}

} // namespace Karvo::Manager
