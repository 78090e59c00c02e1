/*
 * Collects finished matches and turns them into text. Add appends to one list in playing order and
 * notes the position under the match's level; the per-level queries and the table read through
 * those positions. Matches must therefore only be appended, as removing or reordering them would
 * make the stored positions point at the wrong ones.
 */
#include "app/career_report.h"

#include <algorithm>
#include <cstdio>

namespace Karvo::App {

using Outcome = Match::MatchResult::Outcome;

void CareerReport::Add(const CareerMatch& match) {
    // The size before the push is the position the match is about to take: 0 for the first.
    _byLevel[match.level].push_back(_matches.size());
    _matches.push_back(match);
}

std::string CareerReport::Line(const CareerMatch& m) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "career: level %d attempt %d %s in %.1f s (coins %d, weapon level %d, revives %d, potions %d)",
                  m.level, m.attempt, Match::MatchResult::OutcomeName(m.outcome), m.seconds, m.coins,
                  m.weaponLevel, m.revives, m.potions);
    return line;
}

std::int32_t CareerReport::Attempts(std::int32_t level) const {
    const auto it = _byLevel.find(level);
    return it == _byLevel.end() ? 0 : static_cast<std::int32_t>(it->second.size());
}

bool CareerReport::Won(std::int32_t level) const {
    const auto it = _byLevel.find(level);
    return it != _byLevel.end() && std::any_of(it->second.begin(), it->second.end(), [this](std::size_t i) {
               return _matches[i].outcome == Outcome::Won;
           });
}

std::string CareerReport::Table() const {
    std::string out = "| Level | Attempts to win | First attempt | Median time (s) | Coins on arrival | Weapon level |\n"
                      "|---:|---:|---|---:|---:|---:|\n";
    char row[160];
    for (const auto& [level, indexes] : _byLevel) {
        std::vector<double> times;
        std::string toWin = "-";
        for (std::size_t n = 0; n < indexes.size(); ++n) {
            const CareerMatch& m = _matches[indexes[n]];
            times.push_back(m.seconds);
            // Checking for "-" keeps the first win: two losses and then a win give 3, whatever
            // follows.
            if (m.outcome == Outcome::Won && toWin == "-") {
                toWin = std::to_string(n + 1);
            }
        }
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        // Add creates a level's list together with its first entry, so n is at least 1 here. Times
        // 10, 20, 40 give 20; times 10, 20, 40, 50 give (20 + 40) / 2 = 30.
        const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
        const CareerMatch& first = _matches[indexes.front()];
        std::snprintf(row, sizeof row, "| %d | %s | %s | %.1f | %d | %d |\n", level, toWin.c_str(),
                      Match::MatchResult::OutcomeName(first.outcome), median, first.coins, first.weaponLevel);
        out += row;
    }
    out += "\nMatches played: " + std::to_string(_matches.size()) + "\n";
    return out;
}

} // namespace Karvo::App
