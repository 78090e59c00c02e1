#pragma once
#include <cstdint>
#include <string>

#include "game/manager/level_manager.h"

namespace Karvo::Match {

/// How a match ended, as the scene controller reports it.
struct MatchResult {
    enum class Outcome { Won, Lost, Timeout };

    Outcome outcome = Outcome::Lost;
    Manager::LevelManager::GameMode mode = Manager::LevelManager::GameMode::Campaign;
    /// The campaign level, or the versus map.
    std::int32_t number = 0;
    /// Game seconds since the match scene started.
    double seconds = 0.0;

    /// "won", "lost" or "timeout".
    static const char* OutcomeName(Outcome outcome);
    /// One line for logs and the console: "result: won level 3 in 41.2 s",
    /// "result: lost versus map 4 in 12.0 s".
    std::string Line() const;
};

} // namespace Karvo::Match
