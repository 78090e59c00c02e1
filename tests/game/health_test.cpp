/*
 * Checks how Health counts damage and healing, when its bar is shown, and how stun and immortality
 * time out. Health stores the damage taken and derives its value from the maximum, here 100, so
 * healing lowers a number that is kept between 0 and that maximum. The bar mirrors the remaining
 * share in its width and hides two seconds after it was last shown. Each test starts from full
 * health with one frame already run.
 */
#include <gtest/gtest.h>

#include "game/entities/health.h"
#include "game/entities/health_bar.h"
#include "game/entities/stun_effect.h"
#include "runtime/core/game_object.h"
#include "tests/game/fighter_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Components::Health;

/// A health with a bar over a bare object, maximum 100, started.
class HealthTest : public FighterTest {
protected:
    HealthTest()
        : owner(Runtime::GameObject::Create("Owner")),
          health(owner.AddComponent<Health>()),
          bar(MakeHealthBar(owner, 2.0F)) {
        health.bar = &bar;
        health.maxValue = 100.0F;
        health.SetOnIncapacitated([this] { ++incapacitated; });
        engine->RunFrame();
    }

    bool BarShown() const { return bar.gameObject().activeSelf(); }

    // Members are initialised in this order, and both health and bar are built on the owner, so it
    // has to stay first.
    Runtime::GameObject& owner;
    Health& health;
    Engine::UI::HealthBar& bar;
    int incapacitated = 0;
};

TEST_F(HealthTest, TheBarIsHiddenAtCreationEvenWhenAssignedAfterwards) {
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(health.IsShowBar());
    EXPECT_FLOAT_EQ(health.Value(), 100.0F);
}

TEST_F(HealthTest, AFatalHitClampsCallsBackOnceAndHidesTheBar) {
    health.TakeDamage(80.0F);
    EXPECT_TRUE(BarShown());
    // 80 + 30 would be 110; the damage taken is held at the maximum of 100.
    health.TakeDamage(30.0F);
    EXPECT_FLOAT_EQ(health.takenDamage(), 100.0F);
    EXPECT_FLOAT_EQ(health.Value(), 0.0F);
    EXPECT_EQ(incapacitated, 1);
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(health.IsShowBar()) << "the countdown flag stays; it only hides a hidden bar";

    health.TakeDamage(5.0F);
    EXPECT_EQ(incapacitated, 2) << "every hit past the maximum reports again; the death path guards";
    EXPECT_FLOAT_EQ(health.takenDamage(), 100.0F);

    EXPECT_FALSE(health.GiveHealth(100.0F)) << "no healing once health ran out";
    EXPECT_FLOAT_EQ(health.Value(), 0.0F);
    EXPECT_FALSE(BarShown());
}

TEST_F(HealthTest, NegativeDamageNeverLeavesNegativeDamageTaken) {
    health.TakeDamage(10.0F);
    // Negative damage acts as healing: 10 - 25 would give -15, which is raised to 0.
    health.TakeDamage(-25.0F);
    EXPECT_FLOAT_EQ(health.takenDamage(), 0.0F);
    EXPECT_TRUE(health.HealthIsFull());
    EXPECT_FLOAT_EQ(bar.Progress(), 1.0F);
}

TEST_F(HealthTest, HealingClampsAtFullAndAtFullOnlyShowsTheBar) {
    EXPECT_FALSE(health.GiveHealth(10.0F)) << "nothing to heal";
    EXPECT_TRUE(BarShown()) << "a heal always shows the bar";
    // The looks at 1.9 s and 2.1 s enclose the two seconds.
    RunSeconds(1.9);
    EXPECT_TRUE(BarShown());
    RunSeconds(0.2);
    EXPECT_FALSE(BarShown()) << "hidden 2 seconds after it was shown";

    health.TakeDamage(40.0F);
    EXPECT_TRUE(health.GiveHealth(15.0F));
    // 100 - 40 + 15 = 75.
    EXPECT_FLOAT_EQ(health.Value(), 75.0F);
    health.ActiveBoosterHp();
    EXPECT_TRUE(health.HealthIsFull()) << "the potion heals fully and no further";
}

TEST_F(HealthTest, EachShowRestartsTheTwoSecondsOfTheBar) {
    health.TakeDamage(1.0F);
    RunSeconds(1.5);
    health.TakeDamage(1.0F);
    // Now 3 s after the first hit but 1.5 s after the second, so the bar is still shown. At 2.1 s
    // after the second it is gone.
    RunSeconds(1.5);
    EXPECT_TRUE(BarShown());
    RunSeconds(0.6);
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(health.IsShowBar());
}

TEST_F(HealthTest, WithTheSettingOffDamageNeverShowsTheBarButAPotionDoes) {
    // Registers level data with the health bar setting turned off.
    RegisterLevelData(false);
    health.TakeDamage(30.0F);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(bar.Progress(), 0.7F) << "the bar still follows the health while hidden";
    health.ActiveBoosterHp();
    EXPECT_TRUE(BarShown());
}

TEST_F(HealthTest, ImmortalityIgnoresDamageUntilTheFirstWindowEnds) {
    health.SetImmortal();
    RunSeconds(1.0);
    health.SetImmortal();
    health.TakeDamage(50.0F);
    EXPECT_FLOAT_EQ(health.takenDamage(), 0.0F);
    EXPECT_FALSE(BarShown());
    // This ends 3.1 s after the first call and 2.1 s after the second.
    RunSeconds(2.1);
    EXPECT_FALSE(health.Immortal()) << "the first window's end clears the flag";
    health.TakeDamage(50.0F);
    EXPECT_FLOAT_EQ(health.takenDamage(), 50.0F);
}

TEST_F(HealthTest, TheFillShrinksTowardTheLeftEndAndFollowsTheParent) {
    struct Case {
        float damage;
        float width;
        float x;
    };
    // Frame 2 wide: the fill's left edge stays at -1.
    for (const Case c : {Case{75.0F, 0.5F, -0.75F}, Case{-50.0F, 1.5F, -0.25F}, Case{-100.0F, 2.0F, 0.0F}}) {
        health.TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(bar.bar->size.x, c.width) << c.damage;
        EXPECT_FLOAT_EQ(bar.bar->transform().localPosition().x, c.x) << c.damage;
        EXPECT_FLOAT_EQ(bar.bar->transform().localPosition().y, 0.1F) << "height and y are kept";
        EXPECT_FLOAT_EQ(bar.bar->size.y, 0.3F);
    }

    owner.transform().SetPosition({3.0F, -2.0F});
    // The bar takes over its parent's position during a frame, not at the moment the parent moves.
    engine->RunFrame();
    EXPECT_FLOAT_EQ(bar.transform().position().x, 3.0F);
    EXPECT_FLOAT_EQ(bar.transform().position().y, -2.0F + Engine::UI::HealthBar::kHeightAboveParent);

    // A bigger fighter's bar (scaled with it) floats as much higher as its head is.
    bar.transform().SetLocalScale({1.5F, 1.5F});
    engine->RunFrame();
    EXPECT_FLOAT_EQ(bar.transform().position().y, -2.0F + 1.5F * Engine::UI::HealthBar::kHeightAboveParent);
}

TEST_F(HealthTest, TheBarRedrawsOnlyForARealChange) {
    bar.SetProgress(0.5F);
    bar.bar->size.x = 9.0F; // drawn elsewhere since: a redraw would overwrite it
    bar.SetProgress(0.5F + 2e-7F);
    // Makes sure the tiny step survived float rounding; otherwise the call above would have passed
    // the very same number.
    ASSERT_NE(0.5F + 2e-7F, 0.5F);
    EXPECT_FLOAT_EQ(bar.bar->size.x, 9.0F);
    bar.SetProgress(0.4F);
    // 0.4 of the frame width of 2.
    EXPECT_FLOAT_EQ(bar.bar->size.x, 0.8F);
}

TEST_F(HealthTest, StunPausesTheAimingOnceForTwoSeconds) {
    auto& aimObject = Runtime::GameObject::Create("Aim");
    auto& aiming = aimObject.AddComponent<RecordingLimbIK>();
    auto& stun = owner.AddComponent<Engine::Components::StunEffect>();
    stun.limbIK = &aiming;
    stun.SetStun();
    RunSeconds(1.0);
    // Halfway through the first stun. If this call restarted the two seconds, the check 1.1 s
    // later would still find the fighter stunned.
    stun.SetStun();
    EXPECT_TRUE(stun.isStun());
    RunSeconds(1.1);
    EXPECT_FALSE(stun.isStun());
    // One pause and one resume, in that order.
    EXPECT_EQ(aiming.activeCalls, (std::vector<bool>{false, true})) << "the second stun during the first did nothing";
}

} // namespace
} // namespace KarvoTest
