#include "game/entities/weapon.h"

#include <array>

#include "game/manager/service_locator.h"
#include "runtime/core/errors.h"

namespace Engine::Entities {
namespace {

using Data = Karvo::Manager::DataManager::Data;

struct TypeInfo {
    const char* fullName;
    const char* trackName;
    std::int32_t Data::*levelField;
};

// Indexed by WeaponType value.
constexpr std::array<TypeInfo, 7> kTypes{{
    {"RANDOM", "random", &Data::boxerLevel},
    {"BOXER", "boxer", &Data::boxerLevel},
    {"SOCCER", "soccer", &Data::soccerLevel},
    {"SWORD BREAKER", "sword_breaker", &Data::swordLevel},
    {"LANCER", "lancer", &Data::lancerLevel},
    {"SPEAR BREAKER", "soear_breaker", &Data::spearLevel},
    {"AXE BERSERKER", "axe_berserker", &Data::axeLevel},
}};

const TypeInfo& Info(WeaponType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kTypes.size())) {
        throw Runtime::Error("Weapon: no weapon type " + std::to_string(index) + " (expected 0 to 6)");
    }
    return kTypes[static_cast<std::size_t>(index)];
}

Data& SavedRecord() { return Karvo::Manager::ServiceLocator::GetService<Karvo::Manager::DataManager>()->data; }

} // namespace

std::string Weapon::GetFullName(WeaponType type) { return Info(type).fullName; }

std::string Weapon::GetTrackName(WeaponType type) { return Info(type).trackName; }

std::int32_t Weapon::GetLevel(WeaponType type, const Data& data) { return data.*Info(type).levelField; }

std::int32_t Weapon::GetLevel(WeaponType type) { return GetLevel(type, SavedRecord()); }

void Weapon::SetLevel(WeaponType type, std::int32_t value, Data& data) {
    const TypeInfo& info = Info(type);
    if (type == WeaponType::Random) {
        return;
    }
    data.*info.levelField = value;
}

void Weapon::SetLevel(WeaponType type, std::int32_t value) {
    if (type == WeaponType::Random) {
        return;
    }
    SetLevel(type, value, SavedRecord());
}

void Weapon::ActiveBoosterMana() { _boosterManaOn = true; }

void Weapon::DeactiveBoosterMana() { _boosterManaOn = false; }

} // namespace Engine::Entities
