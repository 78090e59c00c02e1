/*
 * Checks two small rules of the weapon entity: how a kind maps to its names and its saved level,
 * and how the alive flag changes. The first needs no engine and works on plain data records; the
 * second needs a real game object to carry the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entities/entity.h"
#include "game/entities/weapon.h"
#include "game/manager/data_manager.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::Weapon;
using Engine::Entities::WeaponType;
using Data = Karvo::Manager::DataManager::Data;

TEST(WeaponTypeTest, NamesAndSavedLevelFieldsPerKind) {
    struct Case {
        WeaponType type;
        const char* fullName;
        const char* trackName;
        // A pointer to member lets one loop read and write a different saved field per row. Random
        // shares the gloves' field for reading only.
        std::int32_t Data::*field;
    };
    const std::vector<Case> cases{
        {WeaponType::Random, "RANDOM", "random", &Data::boxerLevel},
        {WeaponType::Boxer, "BOXER", "boxer", &Data::boxerLevel},
        {WeaponType::Soccer, "SOCCER", "soccer", &Data::soccerLevel},
        {WeaponType::Sword, "SWORD BREAKER", "sword_breaker", &Data::swordLevel},
        {WeaponType::Lancer, "LANCER", "lancer", &Data::lancerLevel},
        {WeaponType::Spear, "SPEAR BREAKER", "soear_breaker", &Data::spearLevel},
        {WeaponType::Axe, "AXE BERSERKER", "axe_berserker", &Data::axeLevel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Weapon::GetFullName(c.type), c.fullName);
        EXPECT_EQ(Weapon::GetTrackName(c.type), c.trackName);
        Data data;
        // Sets just this field, so a lookup that read another one would not return 7.
        data.*c.field = 7;
        EXPECT_EQ(Weapon::GetLevel(c.type, data), 7) << c.trackName;
        Data written;
        Weapon::SetLevel(c.type, 9, written);
        // Comparing whole records also catches a write that spills into a second field. For Random
        // the expected record stays as constructed.
        Data expected;
        if (c.type != WeaponType::Random) {
            expected.*c.field = 9;
        }
        EXPECT_EQ(written, expected) << c.trackName << ": only its own field (Random writes none)";
    }
    // Neither number belongs to a kind, so the lookup must throw and not return a name.
    EXPECT_THROW(Weapon::GetTrackName(static_cast<WeaponType>(7)), Runtime::Error);
    EXPECT_THROW(Weapon::GetFullName(static_cast<WeaponType>(-1)), Runtime::Error);
}

TEST_F(EngineTest, EntityKillAndResurrectFlipTheAliveFlagOnce) {
    auto& weapon = Runtime::GameObject::Create("Weapon").AddComponent<Weapon>();
    EXPECT_TRUE(weapon.IsAlive());
    EXPECT_FALSE(weapon.Resurrect()) << "alive already";
    weapon.Kill(true);
    // The second Kill changes nothing: one Resurrect is enough afterwards, so this is a flag and
    // not a count.
    weapon.Kill(false);
    EXPECT_FALSE(weapon.IsAlive());
    EXPECT_TRUE(weapon.Resurrect());
    EXPECT_TRUE(weapon.IsAlive());
}

} // namespace
} // namespace KarvoTest
