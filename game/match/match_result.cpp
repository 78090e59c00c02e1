/*
 * Formats a finished match as one line of text, with the time rounded to one decimal.
 */
#include "game/match/match_result.h"

#include <cstdio>

namespace Karvo::Match {

const char* MatchResult::OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Timeout:
        return "timeout";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
    // as a loss.
    return "lost";
}

std::string MatchResult::Line() const {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    const std::string where =
        mode == Manager::LevelManager::GameMode::Campaign ? "level " : "versus map ";
    return std::string("result: ") + OutcomeName(outcome) + " " + where + std::to_string(number) + " in " + time + " s";
}

} // namespace Karvo::Match
