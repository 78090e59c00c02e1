#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/match/match_result.h"

namespace Karvo::App {

/// One match of a career: what the player had when it started and how it ended.
struct CareerMatch {
    std::int32_t level = 1;
    /// 1 for the first try at the level.
    std::int32_t attempt = 1;
    Match::MatchResult::Outcome outcome = Match::MatchResult::Outcome::Lost;
    /// Game seconds, revives included.
    double seconds = 0.0;
    /// The coin balance and the weapon's level as the player pressed Go.
    std::int32_t coins = 0;
    std::int32_t weaponLevel = 1;
    std::int32_t revives = 0;
    std::int32_t potions = 0;
};

/// The record of one career, printed as one line per match and, at the end, one table row per
/// level reached. Plain value.
class CareerReport {
public:
    void Add(const CareerMatch& match);

    /// "career: level 3 attempt 2 lost in 41.2 s (coins 1200, weapon level 2, revives 1,
    /// potions 0)"; scripts/career.sh reads these lines.
    static std::string Line(const CareerMatch& match);

    /// Per level: attempts to the first win ("-" when not won), whether the first attempt won,
    /// the median match time, coins and weapon level on the first attempt; then the match count.
    std::string Table() const;

    std::int32_t Matches() const { return static_cast<std::int32_t>(_matches.size()); }
    /// Attempts made at `level` so far.
    std::int32_t Attempts(std::int32_t level) const;
    bool Won(std::int32_t level) const;

private:
    std::vector<CareerMatch> _matches;
    /// Indexes into _matches, by level.
    std::map<std::int32_t, std::vector<std::size_t>> _byLevel;
};

} // namespace Karvo::App
