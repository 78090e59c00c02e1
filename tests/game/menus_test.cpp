/*
 * Drives the start, campaign and versus screens and their popups through their handlers, then
 * checks label texts, saved data, analytics counts, ad requests and log lines. Where a test needs
 * a given starting state, it writes the player's record or the level data before LoadMatch, since
 * a screen takes its state as it loads. A popup is reached through GetInstance() once a screen is
 * up, because the screen brings its popups with it. A button that changes scene needs further
 * frames, so RunUntilScene follows such a click before the active scene is compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "game/entities/weapon.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/map_view.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_rate.h"
#include "game/ui/popup_setting.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/start_menu.h"
#include "game/ui/vesus_scene.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/ui/button.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/sprite_view.h"
#include "runtime/ui/text.h"
#include "services/service_locator.h"
#include "tests/game/menus_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::WeaponType;
using Karvo::Manager::DataManager;
using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Karvo::UI::CampaignScene;
using Karvo::UI::PopupConfirm;
using Karvo::UI::PopupRate;
using Karvo::UI::PopupSetting;
using Karvo::UI::PopupShop;
using Karvo::UI::PopupShopBooster;
using Karvo::UI::StartMenu;
using Karvo::UI::VesusScene;

// Sessions 1, 2 and 3 without a rating and session 2 with one pin down both conditions: the
// session number must be exactly 2 and isRated must still be false. Showing the prompt sets
// isRated itself, so loading the menu again within session 2 finds the second condition broken.
TEST_F(MenusTest, TheRatePromptShowsOnlyOnTheSecondSessionOfAPlayerWhoNeverRated) {
    struct Case {
        std::int32_t session;
        bool rated;
        bool shown;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.session) + (c.rated ? " rated" : ""));
        // Both fields are written on each pass because the shown case leaves isRated true; carried
        // over, it would hide the prompt for session 3 whatever the session rule did.
        dataManager().data.session = c.session;
        dataManager().data.isRated = c.rated;
        LoadMatch<StartMenu>(StartMenu::kSceneName);
        EXPECT_EQ(PopupRate::IsShowing(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(dataManager().data.isRated) << "showing it marks the game rated";
            // Reads the store rather than the manager's copy, so a flag set only in memory would
            // fail here.
            EXPECT_TRUE(store->Get<DataManager::Data>(DataManager::Key, {}).isRated) << "and saves it";
            LoadMatch<StartMenu>(StartMenu::kSceneName);
            EXPECT_FALSE(PopupRate::IsShowing()) << "never twice";
        }
    }
}

TEST_F(MenusTest, TheFirstRunBonusIsReportedOnceAcrossRestarts) {
    LoadMatch<StartMenu>(StartMenu::kSceneName);
    EXPECT_EQ(Count("track_soft_curency", "FTUE"), 2) << "one sink and one source";
    EXPECT_TRUE(store->Get<DataManager::Data>(DataManager::Key, {}).FTUE) << "saved at once";
    EXPECT_EQ(dataManager().data.coin, 1000) << "the coins are the new record's own";

    // A restart: a new data manager reads the stored record.
    dataManager().data = {};
    // The copy in memory was just blanked, so the FTUE flag can only come back from the store. If
    // it were lost, the next menu load would report the pair again and the count would be 4.
    dataManager().Load();
    LoadMatch<StartMenu>(StartMenu::kSceneName);
    EXPECT_EQ(Count("track_soft_curency", "FTUE"), 2);
}

// At sword level 3 the price is 3 * 1000 = 3000, and a balance of exactly 3000 is enough: it drops
// to 0, the level becomes 4 and the label moves on to 4000. The chosen weapon decides which level
// field is upgraded, so playerWeapon is set before the screen loads.
TEST_F(MenusTest, UpgradingPaysLevelTimesAThousandOrOffersTheCoinShop) {
    levels->data.playerWeapon = static_cast<std::int32_t>(WeaponType::Sword);
    dataManager().data.swordLevel = 3;
    dataManager().data.coin = 3000;
    auto& screen = LoadMatch<CampaignScene>(CampaignScene::kSceneName);
    EXPECT_EQ(screen.upgradePrice->text, "3000");
    screen.OnUpgradeClick();
    EXPECT_EQ(dataManager().data.coin, 0);
    EXPECT_EQ(dataManager().data.swordLevel, 4);
    EXPECT_EQ(screen.playerLevel->text, "4");
    EXPECT_EQ(screen.upgradePrice->text, "4000");
    EXPECT_EQ(Count("track_upgrade"), 1);

    // One coin short of 3 * 1000. The refused click must leave coins and level as they are and
    // open the confirmation instead.
    dataManager().data.swordLevel = 3;
    dataManager().data.coin = 2999;
    screen.OnUpgradeClick();
    EXPECT_EQ(dataManager().data.coin, 2999);
    EXPECT_EQ(dataManager().data.swordLevel, 3);
    ASSERT_TRUE(PopupConfirm::IsShowing());
    EXPECT_EQ(PopupConfirm::GetInstance()->_txtContent->text, PopupConfirm::kOutOfCoin);
    // Yes swaps the question for the shop popup within the same scene; no scene is loaded, so the
    // campaign screen is still active underneath.
    PopupConfirm::GetInstance()->ButtonYesPressed();
    EXPECT_TRUE(PopupShop::IsShowing()) << "the coin shop over the campaign screen";
    EXPECT_EQ(ActiveScene(), CampaignScene::kSceneName);
}

TEST_F(MenusTest, TheUpgradePriceNeverOverflows) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    // The top level gives 2147483647 * 1000 = 2147483647000, which needs 64 bits. The operand is
    // widened before multiplying, as widening the product would come too late.
    EXPECT_EQ(CampaignScene::UpgradePrice(kTop), std::int64_t{kTop} * 1000);
    levels->data.playerWeapon = static_cast<std::int32_t>(WeaponType::Axe);
    auto& screen = LoadMatch<CampaignScene>(CampaignScene::kSceneName);
    // The price is 5000000 * 1000 = 5000000000. Cut to 32 bits it would become 705032704, which
    // the balance of 2147483647 could pay, so a narrowed comparison would wrongly sell the
    // upgrade.
    dataManager().data.axeLevel = 5'000'000; // grown in play beyond what a stored record holds
    dataManager().data.coin = std::numeric_limits<std::int32_t>::max();
    screen.OnUpgradeClick();
    EXPECT_EQ(dataManager().data.axeLevel, 5'000'000) << "5e9 coins cannot be paid from a 32-bit balance";
    EXPECT_EQ(dataManager().data.coin, std::numeric_limits<std::int32_t>::max());
}

// Index 0 stands for Random and 1 to 6 for real weapons, so left from 0 gives 6 and right from 6
// gives 0. The handler's argument picks the side: 0 is the player and 1 the opponent. An upgrade
// needs a definite player weapon, which is why the button is disabled at index 0.
TEST_F(MenusTest, ARandomWeaponShowsNoLevelAndTheArrowsWrapBothWays) {
    auto& screen = LoadMatch<CampaignScene>(CampaignScene::kSceneName);
    // The freshly loaded screen shows two dashes, while stepping back to Random further down
    // writes a single one.
    EXPECT_EQ(screen.playerLevel->text, "--");
    EXPECT_FALSE(screen.btnUpgrade->interactable());
    EXPECT_EQ(screen.weapons[1], 3) << "the boss weapon";
    EXPECT_EQ(screen.weaponName[1]->text, "SWORD BREAKER");

    screen.OnSelectWeaponLeftClick(0);
    EXPECT_EQ(screen.weapons[0], 6) << "left from Random wraps to the last";
    EXPECT_EQ(levels->data.playerWeapon, 6);
    EXPECT_EQ(screen.weaponName[0]->text, "AXE BERSERKER");
    EXPECT_TRUE(screen.btnUpgrade->interactable());
    // The list shows the chosen entry by activating its object and deactivating the one left
    // behind.
    EXPECT_TRUE(screen.weaponList[0]->list[6]->activeSelf());
    EXPECT_FALSE(screen.weaponList[0]->list[0]->activeSelf());
    screen.OnSelectWeaponRightClick(0);
    EXPECT_EQ(screen.weapons[0], 0) << "right from the last wraps to Random";
    EXPECT_EQ(screen.playerLevel->text, "-");
    EXPECT_EQ(screen.upgradePrice->text, "-") << "the axe's price does not linger";
    EXPECT_FALSE(screen.btnUpgrade->interactable());
    // The opponent steps from the boss's 3 to 4, and the choice lands in enemyWeapon without
    // touching the player's slot.
    screen.OnSelectWeaponRightClick(1);
    EXPECT_EQ(levels->data.enemyWeapon, 4);

    screen.OnToggleHealthBar();
    EXPECT_EQ(screen.healthbar->text, "Health Bar\nOFF");
    EXPECT_FALSE(levels->data.healthBarOn);
}

// Map 0 means Random. Go rolls a real map into currentMap and leaves data.map at 0, so the next
// visit shows the Random picture again and rolls anew; storing the roll in data.map would freeze
// the first result as the player's choice.
TEST_F(MenusTest, TheRandomMapStartsADuelOnOneToFiveAndStaysTheSavedChoice) {
    levels->data.map = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // Seeding with 1 to 8 makes the rolls repeatable while still trying several of them.
        Runtime::Random::Seed(seed);
        auto& screen = LoadMatch<VesusScene>(VesusScene::kSceneName);
        EXPECT_TRUE(screen.imgMaps[0]->activeSelf());
        screen.OnGoClick();
        RunUntilScene(Karvo::UI::LevelSceneVesus::kSceneName);
        // Stops the test if the match did not load, since currentMap would then say nothing about
        // this seed's roll.
        ASSERT_EQ(ActiveScene(), Karvo::UI::LevelSceneVesus::kSceneName);
        EXPECT_GE(LevelManager::currentMap, 1);
        EXPECT_LE(LevelManager::currentMap, LevelManager::MaxMapVesus);
        EXPECT_EQ(levels->data.map, 0);
    }
    // The counter runs across the whole loop: eight presses of Go, eight requests.
    EXPECT_EQ(ads->interstitials, 8) << "Go asks for an interstitial each time";
}

TEST_F(MenusTest, ThePreviewsDrawTheRealWeaponsAndTheRealMapsWithoutBodies) {
    auto& screen = LoadMatch<VesusScene>(VesusScene::kSceneName);
    // Unchosen entries are inactive, so the search has to reach into inactive objects to find
    // their views.
    const auto viewOf = [](const Runtime::GameObject* entry) {
        return entry->GetComponentInChildren<Runtime::SpriteView>(true);
    };
    // Random plus six weapons. The count is asserted first because the loop below indexes entries
    // 1 to 6.
    ASSERT_EQ(screen.weaponList[0]->Count(), 7);
    EXPECT_EQ(viewOf(screen.weaponList[0]->list[0].get()), nullptr) << "Random is a question mark";
    for (int type = 1; type < 7; ++type) {
        SCOPED_TRACE(type);
        Runtime::SpriteView* view = viewOf(screen.weaponList[0]->list[static_cast<std::size_t>(type)].get());
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->Parts().empty());
        // The view draws from a subject that stays inactive, so the weapon serves as a picture and
        // does not take part in the scene.
        EXPECT_FALSE(view->subject->activeSelf());
    }
    // The sword's preview is the sword a fighter holds: blade, fuller, guard, hilt and pommel.
    EXPECT_EQ(viewOf(screen.weaponList[1]->list[3].get())->Parts().size(), 5U);

    // Random plus maps 1 to 5, matching the indices the arrows step through.
    ASSERT_EQ(screen.imgMaps.size(), 6U);
    for (std::size_t map = 1; map < screen.imgMaps.size(); ++map) {
        SCOPED_TRACE(map);
        Runtime::SpriteView* view = viewOf(screen.imgMaps[map].get());
        ASSERT_NE(view, nullptr);
        const auto* markers = view->subject->GetComponentInChildren<MapView>(true);
        ASSERT_NE(markers, nullptr) << "built from the map's own template";
        // Ties the picture's index to its template: picture 3 must be built from the object named
        // "Map3", so a shuffled list fails.
        EXPECT_EQ(markers->gameObject().name(), "Map" + std::to_string(map));
        // The expected edge comes from the template's own LeftBottom marker rather than a fixed
        // number, so it follows the map when the map is resized.
        EXPECT_FLOAT_EQ(view->Framed().min().x, markers->LeftBottom()->position().x) << "framed on the playable area";
        EXPECT_GT(view->Parts().size(), 20U);
    }
    // physicsIfCreated() asks without creating, so null shows that building the previews brought
    // no physics into the scene.
    EXPECT_EQ(engine->scenes().activeScene().physicsIfCreated(), nullptr) << "no map or weapon body was made";
}

// Left from map 0 wraps to 5 and right from 5 wraps back to 0. Of btn2P and btnCPU only the one
// leading to the other kind of opponent is visible, so a toggle has to swap them along with the
// label and the saved player2 flag.
TEST_F(MenusTest, TheVersusScreenStepsMapsWrappingAndSwitchesTheOpponent) {
    auto& screen = LoadMatch<VesusScene>(VesusScene::kSceneName);
    screen.OnSelectMapLeftClick();
    EXPECT_EQ(levels->data.map, 5);
    screen.OnSelectMapRightClick();
    EXPECT_EQ(levels->data.map, 0);
    EXPECT_EQ(screen.player2->text, "CPU");
    EXPECT_TRUE(screen.btn2P->activeSelf());
    screen.OnTogglePlayer2(0);
    EXPECT_TRUE(levels->data.player2);
    EXPECT_EQ(screen.player2->text, "PLAYER 2");
    EXPECT_FALSE(screen.btn2P->activeSelf());
    EXPECT_TRUE(screen.btnCPU->activeSelf());
    screen.OnToggleHealthBar();
    EXPECT_EQ(screen.healthbar->text, "Health Bar: OFF");
}

// The same Home button behaves by context: from a match it asks for an interstitial and reports
// level_quit, from the campaign screen it does neither, and both ways end at the start menu.
TEST_F(MenusTest, HomeFromAMatchsSettingsAsksOneInterstitialAndReportsTheQuitFromTheCampaignScreenNeither) {
    auto& match = LoadMatch<Karvo::UI::LevelSceneCampaign>(Karvo::UI::LevelSceneCampaign::kSceneName);
    match.OnSettingClicked();
    ASSERT_TRUE(PopupSetting::IsShowing());
    // Taken after the popup opens, so events recorded while the match was starting do not count as
    // the quit.
    const int before = Count("track_play");
    PopupSetting::GetInstance()->OnBtnHomePressed();
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(Count("track_play") - before, 1) << "level_quit";
    RunUntilScene(StartMenu::kSceneName);
    EXPECT_EQ(ActiveScene(), StartMenu::kSceneName);

    auto& screen = LoadMatch<CampaignScene>(CampaignScene::kSceneName);
    screen.OnSettingClick();
    ASSERT_TRUE(PopupSetting::IsShowing());
    PopupSetting::GetInstance()->OnBtnHomePressed();
    // The counter is not reset between the two halves, so a value still at 1 means the second Home
    // press asked for nothing.
    EXPECT_EQ(ads->interstitials, 1) << "none from the campaign screen";
    EXPECT_EQ(Count("track_play") - before, 1) << "no quit without a match";
    RunUntilScene(StartMenu::kSceneName);
    EXPECT_EQ(ActiveScene(), StartMenu::kSceneName);

    auto& menu = LoadMatch<StartMenu>(StartMenu::kSceneName);
    menu.OnSettingClicked();
    EXPECT_FALSE(PopupSetting::GetInstance()->buttons->activeSelf()) << "no continue or home on the home screen";
}

// StarLit counts from 0 while the choice counts from 1: choosing 3 lights indices 0, 1 and 2, and
// choosing 5 lights all five. A later choice replaces the earlier one.
TEST_F(MenusTest, StarsLightUpToTheChoiceAndFiveOpensTheStorePage) {
    LoadMatch<StartMenu>(StartMenu::kSceneName);
    PopupRate* rate = PopupRate::GetInstance();
    ASSERT_NE(rate, nullptr);
    // Shown directly, so the test does not hang on the session rule that decides whether the menu
    // offers the prompt.
    rate->Show({});
    rate->OnButtonStar(3);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rate->StarLit(i), i < 3) << i;
    }
    rate->OnButtonStar(5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(rate->StarLit(i)) << i;
    }
    rate->OnButtonRate();
    // The opened page is observed through its info log line. Five stars go straight to the thanks
    // and skip the feedback page.
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Info, "Opening " + PopupRate::RateStoreLink()));
    EXPECT_TRUE(rate->_thankContainer->activeSelf());
    EXPECT_FALSE(rate->_suggestionContainer->activeSelf());
}

TEST_F(MenusTest, FewerStarsAskForFeedbackSentAsAnEncodedMail) {
    LoadMatch<StartMenu>(StartMenu::kSceneName);
    PopupRate* rate = PopupRate::GetInstance();
    rate->Show({});
    rate->OnButtonRate();
    ASSERT_TRUE(rate->_suggestionContainer->activeSelf()) << "no stars chosen: the feedback page";
    // The text holds characters with a meaning of their own in a link: "&" separates fields, "#"
    // starts a fragment and a space is not allowed.
    rate->_txtFeedback->SetText("a&b c#d");
    rate->OnButtonSend();
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Info, "Opening " + PopupRate::MailLink(PopupRate::FeedbackMailAddress(),
                                                                                         "a&b c#d")));
    EXPECT_TRUE(rate->_thankContainer->activeSelf());
}

// The campaign button first opens the booster shop as a gate, whose level button then loads the
// campaign screen. With the close button hidden, a failed load would trap the player, so the
// failure brings that button back and keeps the popup open.
TEST_F(MenusTest, TheBoosterShopGateLeadsToTheCampaignScreenOrCanAlwaysBeLeft) {
    auto& menu = LoadMatch<StartMenu>(StartMenu::kSceneName);
    menu.OnCampaignClicked();
    PopupShopBooster* shop = PopupShopBooster::GetInstance();
    ASSERT_TRUE(PopupShopBooster::IsShowing());
    EXPECT_FALSE(shop->btnClose->gameObject().activeSelf()) << "the gate has no close button";
    EXPECT_EQ(shop->levelTxt->text, "LEVEL 1");

    Quill::ServiceLocator::Reset(); // no scene loader: the campaign screen cannot load
    shop->OnBtnLevelClick();
    EXPECT_TRUE(PopupShopBooster::IsShowing());
    EXPECT_TRUE(shop->btnClose->gameObject().activeSelf()) << "the close button comes back";
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "cannot open the campaign screen"));

    // A failed try must leave the popup usable: with a loader registered again, the same button on
    // the same popup gets through.
    Quill::ServiceLocator::Provide(std::make_shared<Quill::DefaultSceneLoader>());
    shop->OnBtnLevelClick();
    RunUntilScene(CampaignScene::kSceneName);
    EXPECT_EQ(ActiveScene(), CampaignScene::kSceneName);
}

} // namespace
} // namespace KarvoTest
