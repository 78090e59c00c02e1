#pragma once
#include <cstdint>

namespace Karvo::Manager {
class LevelManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// The analytics of a match's start and end, read from the match selection (the weapons and map
/// actually played). Main thread only.
class MatchTracking {
public:
    /// The match just selected is about to load: "track_play" with level_start, then the play conversion.
    static void Started(const Manager::LevelManager& levels);
    /// The match's result is shown: a defeat is level_fail at the saved level; a victory is
    /// level_completed at `completedLevel` (campaign) plus, for levels 1 and 2, its conversion event.
    static void Ended(const Manager::LevelManager& levels, bool won, std::int32_t completedLevel);
    /// A campaign revive was taken: level_revive at the saved level.
    static void Revived(const Manager::LevelManager& levels);
};

} // namespace Karvo::UI
