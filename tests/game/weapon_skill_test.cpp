/*
 * Checks the charge cycle of a weapon skill: charged, used, recharging, charged again, and how the
 * mana booster shortcuts it. A minimal skill counts the uses let through, so the tests see the
 * gate itself and not the motion of some real weapon. The fixture links weapon, skill and sprite
 * on one object; time passes through the engine's frames, and the tests read the charge from the
 * skill's flag, its progress and the sprite's colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/controller/weapon_skill.h"
#include "game/entities/weapon.h"
#include "runtime/core/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Controller::WeaponSkill;

/// An action whose motion ends at once; counts the uses that went through.
class CountingSkill : public WeaponSkill {
public:
    int uses = 0;
    void Fire(WeaponType, FactionType, float) override {
        // A refused use leaves before the counter, so `uses` holds accepted uses only, not calls
        // to Fire.
        if (!TryUse()) {
            return;
        }
        ++uses;
        // Ends the use in the same call, so a second Fire is held back by the recharge alone and
        // not by a motion still running.
        EndUse();
    }
};

class WeaponSkillTest : public EngineTest {
protected:
    // The sprite must be linked before a test changes the charge, because the skill shows its
    // state on it. The active colour is deliberately not white, the colour expected of a
    // discharged weapon.
    WeaponSkillTest() {
        object = &Runtime::GameObject::Create("Weapon");
        sprite = &object->AddComponent<Runtime::SpriteRenderer>();
        weapon = &object->AddComponent<Engine::Entities::Weapon>();
        skill = &object->AddComponent<CountingSkill>();
        weapon->skill = skill; // as the weapon templates link it
        skill->sprite = sprite;
        skill->colorActive = Runtime::Color{1.0F, 0.2F, 0.1F, 1.0F};
    }
    void Fire() { skill->Fire(WeaponType::Boxer, FactionType::Ally, 1.0F); }

    Runtime::GameObject* object = nullptr;
    Runtime::SpriteRenderer* sprite = nullptr;
    Engine::Entities::Weapon* weapon = nullptr;
    CountingSkill* skill = nullptr;
};

TEST_F(WeaponSkillTest, ASecondFireWithinTheRechargeActsOnlyUnderTheManaBooster) {
    struct Case {
        bool booster;
        int usesAfterSecondFire;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.booster);
        // Both rows share one skill, so the booster, the charge and the counter left by the row
        // before are cleared first.
        skill->DeactiveBoosterMana();
        skill->uses = 0;
        if (c.booster) {
            weapon->ActiveBoosterMana(); // through the weapon, as the fighter does
        } else {
            skill->SetActive(true);
        }
        Fire();
        EXPECT_EQ(skill->uses, 1);
        // One second is well short of the recharge, so an accepted second use can only come from
        // the booster.
        RunSeconds(1.0);
        Fire();
        EXPECT_EQ(skill->uses, c.usesAfterSecondFire);
    }
}

TEST_F(WeaponSkillTest, RechargesAboutTimeToActiveAfterAUseAndShowsItOnTheSprite) {
    EXPECT_FALSE(skill->Active());
    // Taken before the first charge, since charging overwrites the outline and the test later
    // expects these exact values back.
    const Runtime::Color builtRim = sprite->rimColor;
    const float builtWidth = sprite->rimWidth;
    skill->SetActive(true);
    EXPECT_EQ(sprite->color, skill->colorActive);
    EXPECT_EQ(sprite->rimColor, Karvo::Controller::WeaponSkill::kGlow) << "a charged weapon's outline glows";
    EXPECT_GE(sprite->rimWidth, Karvo::Controller::WeaponSkill::kGlowWidth);
    Fire();
    EXPECT_FALSE(skill->Active());
    EXPECT_EQ(sprite->color, Runtime::Color::white());
    EXPECT_EQ(sprite->rimColor, builtRim) << "the outline as built comes back";
    EXPECT_FLOAT_EQ(sprite->rimWidth, builtWidth);
    // Together with the 0.2 s below this brackets the recharge: refused at 4.9 s, charged at 5.1
    // s. The refused Fire in between must not restart the count, or the weapon would still be
    // empty at 5.1 s.
    RunSeconds(4.9);
    Fire();
    EXPECT_EQ(skill->uses, 1) << "still recharging";
    RunSeconds(0.2);
    EXPECT_TRUE(skill->Active());
    EXPECT_EQ(sprite->color, skill->colorActive);
    EXPECT_FLOAT_EQ(skill->activeProcess, 0.0F) << "reset by the recharge";
    Fire();
    EXPECT_EQ(skill->uses, 2);
}

TEST_F(WeaponSkillTest, ChargesOnlyOnceMoreThanTimeToActiveHasPassed) {
    skill->timeToActive = 1.0F;
    // The comparison is strict: 1.0 plus a frame time of 0 is not more than 1.0. The first real
    // frame then adds a little and tips it over.
    skill->activeProcess = 1.0F; // exactly the recharge time is not enough
    object->SetActive(false);
    skill->Update(); // the recharge reads the frame time, 0 before any frame
    EXPECT_FALSE(skill->Active());
    object->SetActive(true);
    engine->RunFrame();
    EXPECT_TRUE(skill->Active());
}

TEST_F(WeaponSkillTest, TheBoosterEndingDischargesAndRestartsTheRecharge) {
    // Starts partway through a recharge, so the final 0 proves a reset and not just an untouched
    // counter.
    skill->activeProcess = 3.0F;
    weapon->ActiveBoosterMana();
    EXPECT_TRUE(skill->boosterManaOn);
    EXPECT_TRUE(skill->Active());
    weapon->DeactiveBoosterMana();
    EXPECT_FALSE(skill->boosterManaOn);
    EXPECT_FALSE(skill->Active());
    EXPECT_FLOAT_EQ(skill->activeProcess, 0.0F);
    EXPECT_EQ(sprite->color, Runtime::Color::white());
}

TEST_F(WeaponSkillTest, AHiddenWeaponDoesNotFire) {
    skill->SetActive(true);
    // Hides the object after charging, so the refusal comes from the hidden weapon and not from an
    // empty charge.
    object->SetActive(false);
    Fire();
    EXPECT_EQ(skill->uses, 0);
    EXPECT_TRUE(skill->Active()) << "the charge is kept";
}

} // namespace
} // namespace KarvoTest
