/*
 * Turns the enemy-strategy JSON into a list of levels and judges whether that list can drive a
 * campaign. Parse reads the text, the EnemyConfig constructor walks the root object, and ReadLevel
 * builds one EnemyStrategy per array element. These steps check only shape and number types, and
 * throw at the first error with the path of the offending member. The game rules are left to
 * Problem, which returns a text instead of throwing, so a caller has to ask it before using the
 * levels.
 */
#include "game/manager/enemy_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/core/ascii.h"
#include "runtime/core/errors.h"
#include "services/bounded_json.h"
#include "services/text_excerpt.h"

namespace Karvo::Manager {
namespace {

// Every error from the tree walk leaves through here; `where` is a path such as levels[2].hps[0],
// put together by the callers on the way down.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Runtime::Error("enemy strategy: " + where + ": " + what);
}

std::int32_t ReadInt(const nlohmann::json& value, const std::string& where) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            // Non-negative and negative integers are stored as different types, so each is
            // compared in its own type before narrowing. 3000000000 is above 2147483647 and fails
            // here instead of wrapping to a negative count.
            if (v <= static_cast<std::uint64_t>(kMax)) {
                return static_cast<std::int32_t>(v);
            }
        } else {
            const auto v = value.get<std::int64_t>();
            if (v >= static_cast<std::int64_t>(kMin) && v <= static_cast<std::int64_t>(kMax)) {
                return static_cast<std::int32_t>(v);
            }
        }
        Fail(where, "the number " + Quill::BoundedJson::Excerpt(value) + " does not fit in 32 bits");
    }
    // 100.0 is a whole number as much as 100 is; 2.5 enemies is not.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined behaviour. 100.0 passes and becomes 100; 2.5 differs from its floor
        // and falls through to the error.
        if (std::isfinite(v) && std::floor(v) == v && v >= kMin && v <= kMax) {
            return static_cast<std::int32_t>(v);
        }
    }
    Fail(where, "expected a whole number, found " + Quill::BoundedJson::Excerpt(value));
}

std::vector<std::int32_t> ReadIntArray(const nlohmann::json& value, const std::string& where) {
    // A null list means the same as one left out, but a null element inside a list is still an
    // error in ReadInt.
    if (value.is_null()) {
        return {};
    }
    if (!value.is_array()) {
        Fail(where, std::string("expected an array of whole numbers, found ") + value.type_name());
    }
    std::vector<std::int32_t> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        out.push_back(ReadInt(value[i], where + "[" + std::to_string(i) + "]"));
    }
    return out;
}

// The members are gathered into locals first because they may come in any order and EnemyStrategy
// has no setters. Members left out keep the zero or empty value given here.
EnemyStrategy ReadLevel(const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) {
        Fail(where, std::string("expected an object, found ") + node.type_name());
    }
    std::int32_t level = 0;
    std::string mode;
    std::int32_t bossWeapon = 0;
    std::int32_t bossHP = 0;
    std::vector<std::int32_t> enemies;
    std::vector<std::int32_t> hps;
    std::vector<std::string> seen;
    for (const auto& [name, value] : node.items()) {
        const std::string key = Runtime::Ascii::ToLower(name);
        const std::string at = where + "." + Quill::TextExcerpt::Of(name);
        // "Level" and "level" are two separate entries in the JSON object but the same member once
        // lowered, so without this check one would silently replace the other.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            Fail(at, "the member appears twice");
        }
        seen.push_back(key);
        if (key == "level") {
            level = ReadInt(value, at);
        } else if (key == "mode") {
            if (value.is_string()) {
                mode = value.get<std::string>();
            } else if (!value.is_null()) {
                Fail(at, std::string("expected a text, found ") + value.type_name());
            }
        } else if (key == "boss_weapon") {
            bossWeapon = ReadInt(value, at);
        } else if (key == "boss_hp") {
            bossHP = ReadInt(value, at);
        } else if (key == "enemies") {
            enemies = ReadIntArray(value, at);
        } else if (key == "hps") {
            hps = ReadIntArray(value, at);
        } else {
            // Refusing unknown names turns a misspelt "boss_hp" into an error at load instead of a
            // boss with 0 health.
            Fail(at, "unknown member");
        }
    }
    return EnemyStrategy(level, std::move(mode), bossWeapon, bossHP, std::move(enemies), std::move(hps));
}

} // namespace

EnemyStrategy::EnemyStrategy(std::int32_t level, std::string mode, std::int32_t bossWeapon, std::int32_t bossHP,
                             std::vector<std::int32_t> enemies, std::vector<std::int32_t> hps)
    : _level(level), _mode(std::move(mode)), _bossWeapon(bossWeapon), _bossHP(bossHP), _enemies(std::move(enemies)),
      _hps(std::move(hps)) {}

// A root object without "levels" is accepted and gives an empty list; Problem then reports it as
// too few levels when at least one is required.
EnemyConfig::EnemyConfig(const nlohmann::json& document) {
    if (!document.is_object()) {
        Fail("the document", std::string("expected an object, found ") + document.type_name());
    }
    bool seenLevels = false;
    for (const auto& [name, value] : document.items()) {
        const std::string at = Quill::TextExcerpt::Of(name);
        if (Runtime::Ascii::ToLower(name) != "levels") {
            Fail(at, "unknown member");
        }
        if (seenLevels) {
            Fail(at, "the member appears twice");
        }
        // Set before the null test, so a null "levels" still counts as seen and a second spelling
        // is refused.
        seenLevels = true;
        if (value.is_null()) {
            continue;
        }
        if (!value.is_array()) {
            Fail(at, std::string("expected an array of levels, found ") + value.type_name());
        }
        LevelEnenyStrategys.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            LevelEnenyStrategys.push_back(ReadLevel(value[i], at + "[" + std::to_string(i) + "]"));
        }
    }
}

EnemyConfig EnemyConfig::Parse(std::string_view text) {
    std::string error;
    const std::optional<nlohmann::json> document = Quill::BoundedJson::Parse(text, error);
    if (!document) {
        throw Runtime::Error("enemy strategy: " + error);
    }
    return EnemyConfig(*document);
}

// The first broken rule ends the check. Levels beyond `requiredLevels` are checked as well: with
// 12 levels and 10 required, an error in the twelfth still counts.
std::string EnemyConfig::Problem(std::size_t requiredLevels) const {
    if (LevelEnenyStrategys.size() < requiredLevels) {
        return "it holds " + std::to_string(LevelEnenyStrategys.size()) + " levels, " + std::to_string(requiredLevels) +
               " are needed";
    }
    for (std::size_t i = 0; i < LevelEnenyStrategys.size(); ++i) {
        const EnemyStrategy& s = LevelEnenyStrategys[i];
        const std::string at = "levels[" + std::to_string(i) + "]: ";
        // Equal lengths are settled first because the loop below uses one index for both lists.
        if (s.Enemies().size() != s.Hps().size()) {
            return at + "\"enemies\" has " + std::to_string(s.Enemies().size()) + " elements but \"hps\" has " +
                   std::to_string(s.Hps().size());
        }
        // Shorter lists are allowed; the weapon kinds past their end have no entry.
        if (s.Enemies().size() > kWeaponKinds) {
            return at + "more than " + std::to_string(kWeaponKinds) + " weapon kinds";
        }
        // Summed in 64 bits, since two counts near 2147483647 would already overflow 32. Negative
        // counts are refused before they are added; otherwise 300 and -100 would pass as 200.
        std::int64_t total = 0;
        for (std::size_t k = 0; k < s.Enemies().size(); ++k) {
            if (s.Enemies()[k] < 0 || s.Hps()[k] < 0) {
                return at + "negative enemy count or health";
            }
            total += s.Enemies()[k];
        }
        if (total > kMaxEnemiesPerLevel) {
            return at + std::to_string(total) + " enemies, at most " + std::to_string(kMaxEnemiesPerLevel) + " are allowed";
        }
        // The mode is compared exactly, unlike the member names, so "Boss" is refused. A boss
        // level may have no regular enemies, because the boss itself still has to be beaten.
        if (s.Mode() == "boss") {
            if (s.BossWeapon() < 0 || s.BossWeapon() >= static_cast<std::int32_t>(kWeaponKinds)) {
                return at + "boss_weapon " + std::to_string(s.BossWeapon()) + " is not a weapon index (0 to " +
                       std::to_string(kWeaponKinds - 1) + ")";
            }
            if (s.BossHP() < 0) {
                return at + "negative boss_hp";
            }
        } else if (s.Mode() == "duel") {
            // A duel ends with its last regular enemy, so at least one has to exist. A list
            // holding only zeros is caught here too, as the sum is tested and not the length.
            if (total == 0) {
                return at + "a duel without enemies could never be won";
            }
        } else {
            return at + "mode \"" + s.Mode() + "\" is neither \"duel\" nor \"boss\"";
        }
    }
    return {};
}

} // namespace Karvo::Manager
