/*
 * Tests the health and mana potions in a loaded campaign match, from the button press to the
 * effect, the button display and the saved count. The fixture sets up a level and a stock of
 * potions, loads the scene, and finds the controller and the two buttons in it. The tests then
 * press the buttons directly and let game time run. They cover stacked mana potions, full healing,
 * the shop that opens when none are left, and a press while the fighter is down.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/match/booster_controller.h"
#include "game/match/level_view_campaign.h"
#include "game/ui/booster_button.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/popup_shop_booster.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Controller::BoosterController;
using Karvo::Controller::BoosterType;
using Karvo::Manager::EnemyStrategy;
using Karvo::UI::BoosterButton;
using Karvo::UI::LevelSceneCampaign;

/// A campaign match with both potion buttons; the player's fighter cannot be beaten by accident.
class BoosterTest : public MatchTest {
protected:
    // The level and the potion counts must be in place before the scene is loaded, because the
    // buttons show their counts from the start and the tests do not refresh them first.
    BoosterTest() {
        PlayLevel(EnemyStrategy(1, "duel", 0, 0, {1}, {1000000}));
        dataManager().data.hpPotion = 1;
        dataManager().data.manaPotion = 2;
        scene = &LoadMatch<LevelSceneCampaign>(LevelSceneCampaign::kSceneName);
        view = dynamic_cast<LevelViewCampaign*>(scene->levelView.get());
        controller = engine->scenes().FindObjectOfType<BoosterController>();
        for (Runtime::GameObject* root : engine->scenes().activeScene().RootObjects()) {
            for (BoosterButton* button : root->GetComponentsInChildren<BoosterButton>(true)) {
                (button->type == BoosterType::hp_potion ? hp : mana) = button;
            }
        }
        // A constructor cannot use the ASSERT macros, so a missing part is reported by throwing,
        // which stops the test before it follows a null pointer.
        if (view == nullptr || controller == nullptr || hp == nullptr || mana == nullptr) {
            throw std::runtime_error("the campaign screen has no potions");
        }
        // The large maximum keeps the fighter alive through stray hits; a test that needs it
        // beaten lowers the value again.
        view->player->health()->SetMaxHealth(1e6F);
        engine->RunFrame();
    }

    /// Runs `seconds` of game time.
    void RunGameSeconds(double seconds) {
        const double end = Runtime::Time::timeAsDouble() + seconds;
        // The loop ends only when game time has moved on, so it needs a running clock and would
        // not return while the game is paused. The 1e-9 keeps a rounding error from costing one
        // more frame.
        while (Runtime::Time::timeAsDouble() + 1e-9 < end) {
            engine->RunFrame();
        }
    }
    std::int32_t StoredPotions(BoosterType type) const {
        // Reads the record from the store and not from dataManager().data, so a change that was
        // made but not saved would show here.
        const auto data = store->Get<Karvo::Manager::DataManager::Data>(Karvo::Manager::DataManager::Key, {});
        return type == BoosterType::hp_potion ? data.hpPotion : data.manaPotion;
    }

    LevelSceneCampaign* scene = nullptr;
    LevelViewCampaign* view = nullptr;
    BoosterController* controller = nullptr;
    BoosterButton* hp = nullptr;
    BoosterButton* mana = nullptr;
};

TEST_F(BoosterTest, TwoManaPotionsFiveSecondsApartLeaveNineteenSecondsAndAFullBar) {
    EXPECT_EQ(mana->quantityTxt->text, "2");
    mana->OnButtonClicked();
    EXPECT_TRUE(view->player->Weapon()->boosterManaOn());
    RunGameSeconds(5.0);
    mana->OnButtonClicked();
    const auto* running = controller->Running(BoosterType::mana_potion);
    ASSERT_NE(running, nullptr);
    // The second potion adds to the time left instead of restarting it. With equal potions of 12
    // s, 7 s are left after 5 s, and 7 + 12 = 19. The maximum is raised to 19 as well, which is
    // why the bar reads full again.
    EXPECT_NEAR(running->currentValue, 19.0F, 0.05F);
    EXPECT_NEAR(running->maxValue, 19.0F, 0.05F);
    engine->RunFrame();
    EXPECT_NEAR(mana->progress->fillAmount, 1.0F, 0.01F);
    EXPECT_EQ(mana->quantityTxt->text, "0");
    EXPECT_EQ(StoredPotions(BoosterType::mana_potion), 0) << "saved at once";

    // Slightly more than the 19 s left, so the effect must have run out and removed its entry.
    RunGameSeconds(19.2);
    EXPECT_EQ(controller->Running(BoosterType::mana_potion), nullptr);
    EXPECT_FLOAT_EQ(mana->progress->fillAmount, 0.0F);
    EXPECT_FALSE(view->player->Weapon()->boosterManaOn());
}

TEST_F(BoosterTest, TheHealthPotionHealsFullyAndLeavesNoEntryAfterAFrame) {
    // Half of the fighter's maximum of 1e6, enough to leave visible damage without beating it.
    view->player->health()->TakeDamage(5e5F);
    ASSERT_FALSE(view->player->health()->HealthIsFull());
    hp->OnButtonClicked();
    EXPECT_TRUE(view->player->health()->HealthIsFull());
    engine->RunFrame();
    EXPECT_EQ(controller->Running(BoosterType::hp_potion), nullptr);
    EXPECT_EQ(dataManager().data.hpPotion, 0);
    EXPECT_EQ(StoredPotions(BoosterType::hp_potion), 0);
    EXPECT_EQ(mana->quantityTxt->text, "2") << "both buttons refreshed, each from its own count";
}

TEST_F(BoosterTest, WithNoPotionsTheButtonOpensTheBoosterShopAndChangesNothingElse) {
    dataManager().data.hpPotion = 0;
    // The count was changed behind the button's back, so its display has to be refreshed by hand.
    hp->OnUpdateQuantity();
    const float health = view->player->health()->GetCurrentHealth();
    hp->OnButtonClicked();
    ASSERT_TRUE(Karvo::UI::PopupShopBooster::IsShowing());
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 0.0F);
    EXPECT_EQ(controller->Running(BoosterType::hp_potion), nullptr);
    EXPECT_EQ(dataManager().data.hpPotion, 0);
    EXPECT_FLOAT_EQ(view->player->health()->GetCurrentHealth(), health);
    Karvo::UI::PopupShopBooster& shop = *Karvo::UI::PopupShopBooster::GetInstance();
    EXPECT_TRUE(shop.btnClose->gameObject().activeSelf());
    shop.OnBtnLevelClick();
    EXPECT_FALSE(Karvo::UI::PopupShopBooster::IsShowing()) << "the level button only closes it here";
    // The shop stops game time while it is open, and closing it must start the clock again.
    EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 1.0F);
}

TEST_F(BoosterTest, APotionIsNotSpentWhileThePlayersFighterIsDownAndItsDeathEndsTheMana) {
    mana->OnButtonClicked();
    ASSERT_NE(controller->Running(BoosterType::mana_potion), nullptr);
    // Undoes the fixture's protection, so that the damage on the next line is sure to beat the
    // fighter.
    view->player->health()->SetMaxHealth(10.0F);
    view->player->health()->TakeDamage(1e9F);
    EXPECT_EQ(controller->Running(BoosterType::mana_potion), nullptr) << "the fighter's death ends the effect";
    hp->OnButtonClicked();
    EXPECT_EQ(dataManager().data.hpPotion, 1);
    EXPECT_EQ(hp->quantityTxt->text, "1");
    EXPECT_EQ(controller->Running(BoosterType::hp_potion), nullptr);
}

} // namespace
} // namespace KarvoTest
