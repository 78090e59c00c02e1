/*
 * Plays through match selection, match endings and button clicks, then compares the events that
 * reached the analytics store with the expected names and parameters. Most of the context, such as
 * level and weapon, is held by the level manager: `SelectMatch` or the test sets it, and the
 * tracking calls report it later. Order therefore matters, both in choosing a match before loading
 * or ending it and in the recorded events, which are read back oldest first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/match/level_view_vesus.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/match_selection.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/match_tracking.h"
#include "game/ui/start_menu.h"
#include "runtime/ui/button.h"
#include "runtime/core/random.h"
#include "tests/game/analytics_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;
using Karvo::UI::MatchChoice;

/// The text parameter `name` of `event`.
std::string Param(const Karvo::Sdk::AnalyticsStore::Event& event, const std::string& name) {
    // Scans in order and returns the first match as text.
    for (const auto& [key, value] : event.parameters) {
        if (key == name) {
            return Quill::ToString(value);
        }
    }
    // A marker instead of an exception, so a missing parameter shows up in the failed comparison.
    return "<absent>";
}

class MatchTrackingTest : public AnalyticsTest {
protected:
    // `EXPECT` because gtest's fatal assertions cannot be used in a constructor.
    MatchTrackingTest() { EXPECT_TRUE(InitializeAnalytics()); }
};

TEST_F(MatchTrackingTest, AVersusDuelReportsTheRandomOpponentWeaponItActuallyPlays) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the selection, where the random weapon is drawn, so each of the six rounds
        // can be repeated exactly.
        Runtime::Random::Seed(seed);
        MatchChoice choice;
        choice.campaign = false;
        choice.map = 2;
        choice.weapon = 3;
        choice.enemyWeapon = 0; // random
        // The selection fixes the opponent's weapon and returns the name of the scene to load, so
        // it has to come first.
        const char* scene = Karvo::UI::SelectMatch(*levels, choice);
        auto& controller = LoadMatch<Karvo::UI::LevelSceneVesus>(scene);
        auto* view = dynamic_cast<LevelViewVesus*>(controller.levelView.get());
        ASSERT_NE(view, nullptr);
        // Read from the weapon in the opponent's hands, not from the selection, so a second draw
        // during loading would be caught.
        const auto played = view->cpu->weapon->type;
        EXPECT_EQ(played, LevelManager::enemy_weapon);
        const auto events = store_.Last(2);
        ASSERT_EQ(events.size(), 2U);
        EXPECT_EQ(events[0].name, "track_play");
        EXPECT_EQ(Param(events[0], "enemy_weapon_name"), Engine::Entities::Weapon::GetTrackName(played));
        // The type still says that the choice was random, while the name above gives the weapon
        // that was drawn.
        EXPECT_EQ(Param(events[0], "enemy_weapon_type"), "weapon_random");
        EXPECT_EQ(Param(events[0], "game_mode"), "vesus_cpu");
        EXPECT_EQ(Param(events[0], "map"), "2");
        EXPECT_EQ(events[1].name, "conversion_play_vesus");
    }
}

TEST_F(MatchTrackingTest, ACampaignLevelReportsItsStartAndItsEnd) {
    MatchChoice choice;
    // `campaign` keeps its default, which the expected `scene_campaign` events show to be the
    // campaign mode.
    choice.level = 2;
    choice.weapon = 6;
    // The returned scene name is ignored: the start events come from the selection itself, without
    // loading anything.
    Karvo::UI::SelectMatch(*levels, choice);
    // A defeat on level 2, then a win on level 2 and one on level 3. No weapon is passed, so the
    // one reported is remembered from the selection.
    Karvo::UI::MatchTracking::Ended(*levels, false, 2);
    Karvo::UI::MatchTracking::Ended(*levels, true, 2);
    Karvo::UI::MatchTracking::Ended(*levels, true, 3);
    const auto events = store_.Last(-1);
    std::vector<std::string> summary;
    for (const auto& event : events) {
        // Only `track_play` events are spelled out with their parameters; the conversion events
        // are compared by name.
        summary.push_back(event.name + (event.name == "track_play" ? " " + Param(event, "category") + " " +
                                                                          Param(event, "level") + " " +
                                                                          Param(event, "level_result") + " " +
                                                                          Param(event, "weapon_name")
                                                                    : ""));
    }
    // The whole sequence is compared, so an extra or reordered event fails too. Completing level 2
    // sends a conversion event ahead of its `track_play`, whereas level 3 sends none.
    EXPECT_EQ(summary, (std::vector<std::string>{
                           "track_play scene_campaign 2 level_start axe_berserker",
                           "conversion_play_campaign",
                           "track_play dialog_defeat 2 level_fail axe_berserker",
                           "conversion_complete_level_2",
                           "track_play scene_campaign 2 level_completed axe_berserker",
                           "track_play scene_campaign 3 level_completed axe_berserker",
                       }));
}

TEST_F(MatchTrackingTest, TheButtonsInTheGameTodayReportTheirClicksWithTheirCategories) {
    // Set once up front; the 4 in each expected row comes from here, the versus scene included.
    levels->data.level = 4;
    auto& menu = LoadMatch<Karvo::UI::StartMenu>("StartMenu");
    // Both clicks are fired before the next frame, while the menu is still loaded.
    menu.btnVesus->onClick.Invoke();
    menu.btnCampaign->onClick.Invoke();
    engine->RunFrame();
    auto& campaign = LoadMatch<Karvo::UI::LevelSceneCampaign>(Karvo::UI::LevelSceneCampaign::kSceneName);
    // Calls the handler directly, with no pointer input involved.
    campaign.OnSettingClicked();
    auto& vesus = LoadMatch<Karvo::UI::LevelSceneVesus>(Karvo::UI::LevelSceneVesus::kSceneName);
    vesus.OnSettingClicked();
    std::vector<std::string> clicks;
    for (const auto& event : store_.Last(-1)) {
        // Loading scenes and menus may record other events, so only clicks are kept, in the order
        // they happened.
        if (event.name == "track_click") {
            clicks.push_back(Param(event, "category") + " " + Param(event, "level") + " " + Param(event, "button_name"));
        }
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"scene_home 4 button_vesus", "scene_home 4 button_campaign",
                                                "scene_campaign 4 button_setting", "scene_vesus 4 button_setting"}));
}

} // namespace
} // namespace KarvoTest
