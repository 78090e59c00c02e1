/*
 * Checks the exact analytics events that the revive, defeat and victory popups record, including
 * their order and parameters. StartCampaign sets up a level with one enemy, the test kills one
 * side, and RunUntil steps frames until the expected popup opens. The number of events so far is
 * noted before a button is pressed, and Since() then gives just what the press added, as text
 * lines. A fixed clock keeps the transaction id the same, so whole lines can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/match/level_view_campaign.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_victory.h"
#include "tests/game/analytics_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Karvo::UI::PopupContinue;
using Karvo::UI::PopupGameOver;
using Karvo::UI::PopupVictory;

/// Events as "name key=value ..." lines, so a sequence reads at a glance.
std::vector<std::string> Lines(const std::vector<Karvo::Sdk::AnalyticsStore::Event>& events) {
    std::vector<std::string> lines;
    for (const auto& event : events) {
        std::string line = event.name;
        // Parameters keep their recorded order and their repeats, which is why "id" can appear
        // twice in an expected line.
        for (const auto& [key, value] : event.parameters) {
            line += " " + key + "=" + Quill::ToString(value);
        }
        lines.push_back(line);
    }
    return lines;
}

class PopupTrackingTest : public AnalyticsTest {
protected:
    PopupTrackingTest() {
        EXPECT_TRUE(InitializeAnalytics());
        // The clock must be fixed before GetId() is called; an id taken from the running clock
        // would not match the ones recorded later.
        Karvo::Manager::FirebaseManager::SetClock([] { return std::chrono::system_clock::time_point{}; });
        id = Karvo::Manager::FirebaseManager::GetId();
    }

    /// A campaign level whose one enemy is on the map.
    LevelViewCampaign& StartCampaign(std::int32_t level, int enemyHp) {
        // Fills every level's slot with the same strategy, so whichever level is asked for meets
        // this one enemy. It has to be done before the scene loads.
        levels->enemyConfig.LevelEnenyStrategys.assign(LevelManager::MaxLevel,
                                                       EnemyStrategy(level, "duel", 0, 0, {1}, {enemyHp}));
        levels->data.level = level;
        LevelManager::weapon = Engine::Entities::WeaponType::Sword;
        LevelManager::weaponType = LevelManager::weapon_type::weapon_selected;
        auto& scene = LoadMatch<Karvo::UI::LevelSceneCampaign>(Karvo::UI::LevelSceneCampaign::kSceneName);
        auto& view = *dynamic_cast<LevelViewCampaign*>(scene.levelView.get());
        // The enemy appears some frames after loading, and a test may use enemies.front() straight
        // away.
        RunUntil([&] { return !view.enemies.empty(); });
        return view;
    }

    void RunUntil(const std::function<bool()>& done) {
        // Stops after 1200 frames without failing, so a test asserts the awaited state itself.
        for (int frame = 0; frame < 1200 && !done(); ++frame) {
            engine->RunFrame();
        }
    }

    /// The transaction id at the fixed clock.
    std::string id;

    /// What was recorded since `from` events were there.
    std::vector<std::string> Since(std::size_t from) const {
        // The position comes from the size of the same Last(-1) list, so dropping that many events
        // leaves the newer ones.
        auto events = store_.Last(-1);
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(from));
        return Lines(events);
    }
};

TEST_F(PopupTrackingTest, ACoinReviveReportsItsClickItsPairAndTheRevive) {
    LevelViewCampaign& view = StartCampaign(3, 1000000);
    // Far more damage than the player can take, so one hit ends the fight. The enemy's 1000000 hit
    // points rule out a win before it.
    view.player->health()->TakeDamage(1e9F);
    RunUntil([] { return PopupContinue::IsShowing(); });
    ASSERT_TRUE(PopupContinue::IsShowing());
    // Noted once the popup is open, so events recorded on the way there stay out of the
    // comparison.
    const std::size_t from = store_.Last(-1).size();
    PopupContinue::GetInstance()->OnBtnContinueByCoinPressed();
    // Comparing whole lists checks order and completeness: the click first, then 500 coins spent,
    // the revive gained for them, and the play event last. An extra event would fail too.
    EXPECT_EQ(Since(from), (std::vector<std::string>{
                               "track_click category=dialog_revive level=3 button_name=button_revive_by_coins",
                               "track_soft_curency category=dialog_revive level=3 id=" + id + " sink_type=sink_coins "
                               "value=500 reason=revive_by_hard_currency",
                               "track_soft_curency category=dialog_revive level=3 id=" + id + " "
                               "source_type=source_revive value=1 id=" + id + " reason=revive_by_hard_currency",
                               "track_play category=dialog_revive level=3 level_result=level_revive "
                               "weapon_type=weapon_selected weapon_name=sword_breaker game_mode=campaign",
                           }));

}

TEST_F(PopupTrackingTest, ADefeatReportsItsLevelAndItsButton) {
    LevelViewCampaign& view = StartCampaign(4, 1000000);
    view.player->health()->TakeDamage(1e9F);
    // Nobody answers the revive offer, so its countdown has to run out before the game over popup
    // appears.
    RunUntil([] { return PopupGameOver::IsShowing(); });
    ASSERT_TRUE(PopupGameOver::IsShowing()) << "after the revive countdown";
    const auto events = Lines(store_.Last(-1));
    // Only the presence of the failure event matters here, as other events of the match surround
    // it.
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "track_play category=dialog_defeat level=4 level_result=level_fail weapon_type=weapon_selected "
                        "weapon_name=sword_breaker game_mode=campaign"),
              events.end());
    const std::size_t from = events.size();
    PopupGameOver::GetInstance()->OnButtonReplayPressed();
    // The replay button adds its click and nothing more; the defeat was already reported before
    // the press.
    EXPECT_EQ(Since(from), (std::vector<std::string>{"track_click category=dialog_defeat level=4 button_name=button_replay"}));
}

TEST_F(PopupTrackingTest, ClaimingAVictoryReportsTheCompletedLevelAndItsCoins) {
    LevelViewCampaign& view = StartCampaign(2, 10);
    // With 10 hit points the only enemy falls to this hit, which wins the level.
    view.enemies.front()->health()->TakeDamage(1e9F);
    RunUntil([] { return PopupVictory::IsShowing(); });
    ASSERT_TRUE(PopupVictory::IsShowing());
    // The saved level has moved from 2 to 3 before the claim, yet the events below still say
    // level=2: they must name the level that was played, not the one just unlocked.
    EXPECT_EQ(levels->data.level, 3) << "the next level is unlocked as the popup opens";
    const std::size_t from = store_.Last(-1).size();
    PopupVictory::GetInstance()->OnButtonClaimPressed();
    // A claim is reported as a pair under one id, like a purchase: a free sink of value 1 and a
    // source of 100 coins.
    EXPECT_EQ(Since(from), (std::vector<std::string>{
                               "track_click category=dialog_victory level=2 button_name=button_claim",
                               "track_soft_curency category=dialog_victory level=2 id=" + id + " sink_type=sink_free "
                               "value=1 reason=complete_level",
                               "track_soft_curency category=dialog_victory level=2 id=" + id + " "
                               "source_type=source_coins value=100 id=" + id + " reason=complete_level",
                           }));
}

} // namespace
} // namespace KarvoTest
