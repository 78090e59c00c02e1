#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/entities/weapon_type.h"
#include "game/manager/data_manager.h"

namespace Engine::Entities {

/// What the game knows of one weapon kind, in one row: everything that lists, counts, names or
/// saves weapon kinds reads it from kWeaponKinds, so a new kind is one new row (plus its enum
/// value and its template in content/prefabs/fighter_weapons.cpp, which the compiler asks for).
struct WeaponKind {
    WeaponType type;
    /// Shown to the player ("SWORD BREAKER"); also the name of the weapon's object.
    const char* fullName;
    /// The command line's name (`--weapon sword`).
    const char* commandName;
    /// The skill its release fires, for the help and the logs.
    const char* skill;
    /// Its saved level in the player's record (Random reads the boxer level).
    std::int32_t Karvo::Manager::DataManager::Data::*levelField;
    /// The analytics name ("soear_breaker" for Spear, as the reports have always received it).
    const char* trackName;
};

/// Every kind, Random first, indexed by WeaponType value.
inline constexpr std::array<WeaponKind, 7> kWeaponKinds{{
    {WeaponType::Random, "RANDOM", "random", "one of the others", &Karvo::Manager::DataManager::Data::boxerLevel,
     "random"},
    {WeaponType::Boxer, "BOXER", "boxer", "flying gloves", &Karvo::Manager::DataManager::Data::boxerLevel, "boxer"},
    {WeaponType::Soccer, "SOCCER", "soccer", "a kick", &Karvo::Manager::DataManager::Data::soccerLevel, "soccer"},
    {WeaponType::Sword, "SWORD BREAKER", "sword", "a spinning sword", &Karvo::Manager::DataManager::Data::swordLevel,
     "sword_breaker"},
    {WeaponType::Lancer, "LANCER", "lancer", "a lance dash", &Karvo::Manager::DataManager::Data::lancerLevel, "lancer"},
    {WeaponType::Spear, "SPEAR BREAKER", "spear", "a swinging spear", &Karvo::Manager::DataManager::Data::spearLevel,
     "soear_breaker"},
    {WeaponType::Axe, "AXE BERSERKER", "axe", "a thrown axe that comes back",
     &Karvo::Manager::DataManager::Data::axeLevel, "axe_berserker"},
}};

/// How many real kinds there are (Boxer … the last row).
inline constexpr std::size_t kRealWeaponKindCount = kWeaponKinds.size() - 1;

constexpr bool RowsInTypeOrder() {
    for (std::size_t i = 0; i < kWeaponKinds.size(); ++i) {
        if (static_cast<std::size_t>(kWeaponKinds[i].type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInTypeOrder(), "kWeaponKinds holds one row per WeaponType value, Random first");

/// The real kinds, Boxer first (element i is WeaponType i + 1).
constexpr std::span<const WeaponKind> RealWeaponKinds() { return std::span(kWeaponKinds).subspan(1); }

/// The row of `type`. Throws a Runtime::Error for a value outside the table.
const WeaponKind& KindOf(WeaponType type);

/// One of the real kinds, drawn with Runtime::Random.
WeaponType DrawWeaponType();

/// The row whose command name is `name` (any letter case); nullptr for none.
const WeaponKind* FindWeaponKind(std::string_view name);

/// True for a value with a row (Random included).
constexpr bool IsWeaponType(std::int32_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < kWeaponKinds.size();
}

} // namespace Engine::Entities
