#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/vector2.h"

namespace Runtime {
class GameLoop;
} // namespace Runtime

namespace Karvo::Studio {

/// The game state a match starts from and ends in, as a replay keeps it: the match selection
/// (mode, level or map, both weapons and how they were picked), the saved level and player
/// records (weapon levels, potions, boosters steer the match), and the CPU steering rule's
/// side-step flag; at the end, where every fighter stands. Main thread; the game's services
/// must be up.
class MatchState {
public:
    /// Whether `sceneName` is a match scene (campaign level or versus duel).
    static bool IsMatchScene(const std::string& sceneName);
    /// The state as it is now (call when a match scene is about to be built).
    static nlohmann::json Capture();
    /// Puts a captured state back; returns the match scene to load, or null with `error` set
    /// when the state is not one Capture writes.
    static const char* Apply(const nlohmann::json& state, std::string& error);
    /// The position of the player's fighter, then of every opponent, in the running match;
    /// empty outside one.
    static std::vector<Runtime::Vector2> Fighters(Runtime::GameLoop& engine);
};

} // namespace Karvo::Studio
