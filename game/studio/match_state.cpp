/*
 * Moves the state a match depends on between the game's globals and a JSON object. Capture reads
 * LevelManager's static selection, FollowPlayer's flag and the records held by two registered
 * services; Apply looks up the same keys and writes them back, so the two must change together.
 * Apply reads everything into locals first and touches the game only when all of it is valid.
 * Fighters serves the other end of a match, collecting positions from the running scene's level
 * view.
 */
#include "game/studio/match_state.h"

#include "game/controller/follow_player.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon_kind.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/level_view_base.h"
#include "game/ui/level_scene_base.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/transform.h"
#include "services/record_reader.h"

namespace Karvo::Studio {

using Manager::DataManager;
using Manager::LevelManager;

namespace {

/// A record as its store writes it, in the replay header's plain JSON.
template <class Data>
nlohmann::json RecordJson(const Data& data) {
    // The record is written in the store's JSON type and carried over to the header's type as
    // text, by dump and parse.
    Quill::Json ordered;
    to_json(ordered, data);
    return nlohmann::json::parse(ordered.dump());
}

// Reads a whole number with both bounds included. A missing key, a number such as 2.0, a boolean
// or a value out of range gives false and leaves `out` as it was.
bool ReadInt(const nlohmann::json& state, const char* name, int low, int high, int& out) {
    const auto it = state.find(name);
    if (it == state.end() || !it->is_number_integer()) {
        return false;
    }
    // Compared at full width before narrowing: cast to a 32-bit int first, 4294967297 would turn
    // into 1 and pass the range check.
    const auto value = it->get<long long>();
    if (value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Reads one record object. One entry in the reader's unreadable list is enough to refuse it, and
// `out` may be partly filled by then, so callers pass a local and use it only on true.
template <class Data>
bool ReadData(const nlohmann::json& state, const char* name, Data& out) {
    const auto it = state.find(name);
    if (it == state.end() || !it->is_object()) {
        return false;
    }
    Quill::RecordReader reader(*it, std::string("replay.") + name);
    ReadRecord(reader, out);
    return reader.unreadable().empty();
}

} // namespace

bool MatchState::IsMatchScene(const std::string& sceneName) {
    return sceneName == UI::LevelSceneCampaign::kSceneName || sceneName == UI::LevelSceneVesus::kSceneName;
}

// A service that is not registered leaves its record's key out, and Apply refuses a state without
// both records.
nlohmann::json MatchState::Capture() {
    nlohmann::json state{{"mode", static_cast<int>(LevelManager::currentMode)},
                         {"map", LevelManager::currentMap},
                         {"weapon", static_cast<int>(LevelManager::weapon)},
                         {"weapon_type", static_cast<int>(LevelManager::weaponType)},
                         {"enemy_weapon", static_cast<int>(LevelManager::enemy_weapon)},
                         {"enemy_weapon_type", static_cast<int>(LevelManager::enemy_weaponType)},
                         {"force_x", Controller::FollowPlayer::forceX}};
    if (Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        state["dataLevel"] = RecordJson(Manager::ServiceLocator::GetService<LevelManager>()->data);
    }
    if (Manager::ServiceLocator::ServiceAvailable<DataManager>()) {
        state["dataGame"] = RecordJson(Manager::ServiceLocator::GetService<DataManager>()->data);
    }
    return state;
}

// All or nothing: each return of null comes before the first assignment to the game's state, so a
// failed call leaves the current selection and records alone.
const char* MatchState::Apply(const nlohmann::json& state, std::string& error) {
    // The highest weapon index. With 5 kinds it would be 4, so weapons 1 to 4 pass below and 0 is
    // refused.
    const int lastWeapon = static_cast<int>(Engine::Entities::kWeaponKinds.size()) - 1;
    int mode = 0;
    int map = 0;
    int weapon = 0;
    int weaponType = 0;
    int enemyWeapon = 0;
    int enemyWeaponType = 0;
    LevelManager::Data level;
    DataManager::Data player;
    const auto forceX = state.find("force_x");
    // The order inside the condition matters for `force_x`: the iterator is tested against end()
    // before it is dereferenced.
    if (!ReadInt(state, "mode", 0, 1, mode) || !ReadInt(state, "map", 0, LevelManager::MaxMapVesus + 1, map) ||
        !ReadInt(state, "weapon", 1, lastWeapon, weapon) || !ReadInt(state, "weapon_type", 0, 1, weaponType) ||
        !ReadInt(state, "enemy_weapon", 1, lastWeapon, enemyWeapon) ||
        !ReadInt(state, "enemy_weapon_type", 0, 1, enemyWeaponType) || forceX == state.end() || !forceX->is_boolean() ||
        !ReadData(state, "dataLevel", level) || !ReadData(state, "dataGame", player)) {
        error = "the replay's match selection or records are incomplete or out of range";
        return nullptr;
    }
    // Checked before the writes, because the records live inside these services.
    if (!Manager::ServiceLocator::ServiceAvailable<LevelManager>() ||
        !Manager::ServiceLocator::ServiceAvailable<DataManager>()) {
        error = "the game's records are not loaded";
        return nullptr;
    }
    // No step from here on reports failure. The records are replaced in memory; this method does
    // not call a save.
    Manager::ServiceLocator::GetService<LevelManager>()->data = level;
    Manager::ServiceLocator::GetService<DataManager>()->data = player;
    LevelManager::currentMode = static_cast<LevelManager::GameMode>(mode);
    LevelManager::currentMap = map;
    LevelManager::weapon = static_cast<Engine::Entities::WeaponType>(weapon);
    LevelManager::weaponType = static_cast<LevelManager::weapon_type>(weaponType);
    LevelManager::enemy_weapon = static_cast<Engine::Entities::WeaponType>(enemyWeapon);
    LevelManager::enemy_weaponType = static_cast<LevelManager::weapon_type>(enemyWeaponType);
    Controller::FollowPlayer::forceX = forceX->get<bool>();
    // The scene follows from the mode just restored, so the caller loads the one that fits the
    // selection.
    return LevelManager::currentMode == LevelManager::GameMode::Campaign ? UI::LevelSceneCampaign::kSceneName
                                                                         : UI::LevelSceneVesus::kSceneName;
}

// Returns positions in a fixed order, player first, so two lists can be compared entry by entry. A
// fighter that is null or has no Location is skipped and the later ones move up, so an index alone
// does not identify a fighter.
std::vector<Runtime::Vector2> MatchState::Fighters(Runtime::GameLoop& engine) {
    std::vector<Runtime::Vector2> at;
    const auto* scene = engine.scenes().FindObjectOfType<UI::LevelSceneBase>();
    const LevelViewBase* view = scene != nullptr ? scene->levelView.get() : nullptr;
    if (view == nullptr) {
        return at;
    }
    // A local list of pointers, so putting the player in front does not change the view's own
    // opponents.
    std::vector<Ragdoll*> fighters = view->Opponents();
    fighters.insert(fighters.begin(), view->Player());
    for (const Ragdoll* fighter : fighters) {
        if (const Runtime::Transform* where = fighter != nullptr ? fighter->Location() : nullptr) {
            at.push_back(where->position());
        }
    }
    return at;
}

} // namespace Karvo::Studio
