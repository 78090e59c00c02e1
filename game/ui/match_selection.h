#pragma once
#include <cstdint>

namespace Karvo::Manager {
class LevelManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// What the next match is, as a set-up screen or the command line chooses it.
struct MatchChoice {
    /// A campaign level (1 to 30) when set, else a versus duel on `map`.
    bool campaign = true;
    std::int32_t level = 1;
    /// Versus map 1 to 5; 0 draws one.
    std::int32_t map = 1;
    /// WeaponType values; 0 (Random) draws one for the match.
    std::int32_t weapon = 0;
    std::int32_t enemyWeapon = 0;
    bool player2 = false;
};

/// The saved choices (level, map, weapons, opponent) as the next campaign level or duel.
MatchChoice SavedChoice(const Manager::LevelManager& levels, bool campaign);

/// Puts `choice` into the level manager's match selection and its record (the choices are kept
/// as made, the weapons and map for this match drawn where Random), reports the match's start to
/// analytics, and returns the match scene to load. Main thread only.
const char* SelectMatch(Manager::LevelManager& levels, const MatchChoice& choice);

} // namespace Karvo::UI
