/*
 * Covers what the waterfall, the guard and the lazy slot each add around an ad, for full-screen
 * ads and banners, and the geometry of the null banner. Scripted ads answer loads and shows after
 * set delays and record each call in the script, so the tests compare call times and counts as
 * simulated time advances. An answer without a delay is ready at once, which is why many results
 * are read without running time. The full-screen slots of a test share one capper, and through it
 * one slot's show blocks the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ads/capper.h"
#include "services/ads/guarded_banner_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/lazy_banner_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/ads/multi_banner_ad.h"
#include "services/ads/multi_full_screen_ad.h"
#include "services/ads/null_banner_ad.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_banner_ad.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::AdScript;
using KarvoTest::LoadAnswer;
using KarvoTest::ScriptedBannerAd;
using KarvoTest::ScriptedFullScreenAd;
using KarvoTest::ShowAnswer;
using Quill::AdResult;
using Quill::Internal::GuardedFullScreenAd;

class WaterfallGuardLazyTest : public KarvoTest::AdsTest {
protected:
    /// A waterfall of guarded scripted ads, one per script.
    std::shared_ptr<Quill::MultiFullScreenAd> Waterfall(std::vector<AdScript>& scripts) {
        auto multi = std::make_shared<Quill::MultiFullScreenAd>();
        // The ads keep referring to the caller's scripts, which the tests read afterwards. The
        // vector needs its final size before this call and must outlive the ads, since growing it
        // would move the scripts.
        for (auto& s : scripts) {
            multi->AddItem(std::make_shared<GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(s)));
        }
        return multi;
    }
};

TEST_F(WaterfallGuardLazyTest, AFullScreenWaterfallLoadsEveryItemInTurn) {
    std::vector<AdScript> scripts(3);
    scripts[0].loads = {{LoadAnswer::NoFill, 1.0}};
    scripts[1].loads = {{LoadAnswer::Fill, 1.0}};
    scripts[2].loads = {{LoadAnswer::NoFill, 1.0}};
    auto multi = Waterfall(scripts);
    int loadedEvents = 0;
    // The first callback is the loaded one; the other two are left empty.
    multi->AddObserver({[&] { ++loadedEvents; }, nullptr, nullptr});
    Quill::Task<bool> load = multi->Load();
    // Each load takes 1 s and starts when the one before has answered, so they start at 0, 1 and 2
    // s and the whole load ends at 3 s.
    RunSeconds(3.5);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.Result()) << "one of them loaded";
    EXPECT_EQ(scripts[0].loadTimes, (std::vector<double>{0}));
    EXPECT_EQ(scripts[1].loadTimes, (std::vector<double>{1}));
    EXPECT_EQ(scripts[2].loadTimes, (std::vector<double>{2})) << "tried after one succeeded";
    EXPECT_EQ(loadedEvents, 1) << "the item's event reaches the waterfall's observers";
}

TEST_F(WaterfallGuardLazyTest, AWaterfallWhoseFirstTwoFailShowsTheThirdAndReloadsAll) {
    std::vector<AdScript> scripts(3);
    scripts[0].loads = {{LoadAnswer::Fill}};
    scripts[0].shows = {{ShowAnswer::FailToShow, 0.5}};
    scripts[1].loads = {{LoadAnswer::NoFill}};
    scripts[2].loads = {{LoadAnswer::Fill}};
    scripts[2].shows = {{ShowAnswer::Reward, 2.0}};
    auto multi = Waterfall(scripts);
    // A single fill is enough for the waterfall to count as loaded, even though the second item
    // has none.
    ASSERT_TRUE(multi->Load().Result());
    Quill::Task<AdResult> show = multi->Show();
    // The first item fails at 0.5 s, the second is refused at once and the third runs for 2 s, so
    // the show ends at 2.5 s.
    RunSeconds(3.0);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), AdResult::Completed);
    EXPECT_EQ(scripts[0].showRecords.size(), 1U);
    EXPECT_TRUE(scripts[1].showRecords.empty()) << "the guard refuses a show of what never loaded";
    EXPECT_EQ(scripts[2].showRecords.size(), 1U);
    // The first and third items spent their fill on a show and the second never had one, so none
    // is loaded when the reload comes.
    for (const auto& s : scripts) {
        EXPECT_EQ(s.loadTimes.size(), 2U) << "every item not loaded afterwards loads again";
    }
}

TEST_F(WaterfallGuardLazyTest, AnAnswerOtherThanFailedEndsTheWaterfall) {
    std::vector<AdScript> scripts(2);
    for (auto& s : scripts) {
        s.loads = {{LoadAnswer::Fill}};
    }
    // NoReward comes back as Canceled. Failed would have passed the show on, but this answer
    // stands, and the second item keeps its fill for later.
    scripts[0].shows = {{ShowAnswer::NoReward}};
    auto multi = Waterfall(scripts);
    ASSERT_TRUE(multi->Load().Result());
    EXPECT_EQ(multi->Show().Result(), AdResult::Canceled);
    EXPECT_TRUE(scripts[1].showRecords.empty());
    EXPECT_EQ(scripts[1].loadTimes.size(), 1U) << "a loaded item is not loaded again";
}

// Walks one guard through its states: empty, loaded, displaying, spent and loading. A request that
// does not suit the state is answered at once and does not reach the scripted ad, which the load
// counts confirm.
TEST_F(WaterfallGuardLazyTest, AGuardShowsOnlyAFreshLoadAndRefusesLoadsWhileShowing) {
    AdScript script;
    script.loads = {{LoadAnswer::Fill}};
    script.shows = {{ShowAnswer::Reward, 1.0}};
    auto guard = std::make_shared<GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(script));
    EXPECT_EQ(guard->Show().Result(), AdResult::Failed) << "nothing loaded yet";
    ASSERT_TRUE(guard->Load().Result());
    EXPECT_TRUE(guard->Load().Result()) << "already loaded";
    EXPECT_EQ(script.loadTimes.size(), 1U) << "without asking the network";

    // The show holds the guard for the 1 s until its reward, and the two requests below fall
    // inside that time.
    Quill::Task<AdResult> show = guard->Show();
    EXPECT_TRUE(guard->IsDisplaying());
    EXPECT_FALSE(guard->Load().Result()) << "no load during a show";
    EXPECT_EQ(guard->Show().Result(), AdResult::Failed) << "no second show during a show";
    RunSeconds(1.1);
    EXPECT_EQ(show.Result(), AdResult::Completed);
    EXPECT_EQ(guard->Show().Result(), AdResult::Failed) << "a shown ad must be loaded again";
    EXPECT_EQ(script.loadTimes.size(), 1U);

    // The script can be changed while the ad is in use. This load takes 1 s, so the guard can be
    // tested halfway through it.
    script.loads = {{LoadAnswer::Fill, 1.0}};
    Quill::Task<bool> load = guard->Load();
    EXPECT_TRUE(guard->IsLoading());
    EXPECT_FALSE(guard->Load().Result()) << "no second load at once";
    EXPECT_EQ(guard->Show().Result(), AdResult::Failed);
    RunSeconds(1.1);
    EXPECT_TRUE(load.Result());
    EXPECT_EQ(script.loadTimes.size(), 2U);
}

TEST_F(WaterfallGuardLazyTest, AnUnansweredLoadOrShowKeepsItsGuardOrSlotBusy) {
    AdScript script;
    script.loads = {{LoadAnswer::Never}};
    auto guard = std::make_shared<GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(script));
    Quill::Task<bool> load = guard->Load();
    // A minute passes without an answer, and the guard does not time the load out. It stays busy
    // and turns down both a new load and a show.
    RunSeconds(60.0);
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_FALSE(guard->Load().Result()) << "still loading";
    EXPECT_EQ(guard->Show().Result(), AdResult::Failed);
    EXPECT_EQ(script.loadTimes.size(), 1U) << "the network is not asked again";

    AdScript shown;
    shown.loads = {{LoadAnswer::Fill}};
    shown.shows = {{ShowAnswer::Never}};
    // Both slots get the same capper, so a show in one is seen by the other.
    auto capper = std::make_shared<Quill::Internal::Capper>(0.1F);
    auto slot = std::make_shared<Quill::Internal::LazyFullScreenAd>(capper);
    auto other = std::make_shared<Quill::Internal::LazyFullScreenAd>(capper);
    AdScript otherScript;
    otherScript.otherLoads = {LoadAnswer::Fill};
    other->SetAd(std::make_shared<ScriptedFullScreenAd>(otherScript));
    slot->SetAd(std::make_shared<ScriptedFullScreenAd>(shown));
    Quill::Task<AdResult> show = slot->Show();
    RunSeconds(60.0);
    EXPECT_FALSE(show.IsCompleted());
    // If the 0.1 s interval had been counted from the start of the show, it would be long over.
    // What still caps the other slot is the lock, held until the show answers.
    EXPECT_EQ(other->Show().Result(), AdResult::Capped) << "a show that is still up holds every slot";
}

TEST_F(WaterfallGuardLazyTest, TheFirstBannerThatHasLoadedIsOnShowAndAHigherOneTakesOver) {
    AdScript first, second;
    first.loads = {{LoadAnswer::Fill, 3.0}};
    second.loads = {{LoadAnswer::Twice, 1.0}};
    auto a = std::make_shared<ScriptedBannerAd>(first);
    auto b = std::make_shared<ScriptedBannerAd>(second);
    auto multi = std::make_shared<Quill::MultiBannerAd>();
    // The order of adding sets the rank: a stands above b, although b loads sooner.
    multi->AddItem(std::make_shared<Quill::Internal::GuardedBannerAd>(a));
    multi->AddItem(std::make_shared<Quill::Internal::GuardedBannerAd>(b));
    multi->SetIsVisible(true);
    EXPECT_FALSE(a->visible || b->visible) << "nothing loaded, nothing shown";
    // The test has not called Load, yet both banners are loading, side by side: b fills at 1 s and
    // a at 3 s. At 1.5 s b is the one to show.
    RunSeconds(1.5);
    EXPECT_TRUE(b->visible);
    EXPECT_FALSE(a->visible);
    // This brings the time to 3.5 s, past the fill of a.
    RunSeconds(2.0);
    EXPECT_TRUE(a->visible);
    EXPECT_FALSE(b->visible) << "the lower banner is hidden";

    EXPECT_FALSE(multi->Load().Result()) << "every banner has loaded: nothing left to load";
    EXPECT_EQ(first.loadTimes.size(), 1U);
    EXPECT_EQ(second.loadTimes.size(), 1U);
    multi->SetIsVisible(false);
    EXPECT_FALSE(a->visible || b->visible);
}

TEST_F(WaterfallGuardLazyTest, ALazySlotAnswersNotInitializedUntilItsAdArrivesThenShowsIt) {
    auto capper = std::make_shared<Quill::Internal::Capper>(0.1F);
    auto slot = std::make_shared<Quill::Internal::LazyFullScreenAd>(capper);
    EXPECT_EQ(slot->Show().Result(), AdResult::NotInitialized);
    EXPECT_FALSE(slot->Load().Result());
    int loaded = 0;
    slot->AddObserver({[&] { ++loaded; }, nullptr, nullptr});

    AdScript script;
    script.loads = {{LoadAnswer::Fill, 2.0}};
    script.shows = {{ShowAnswer::Reward, 1.0}};
    // Time passes first, so a load time of 5 can come from SetAd alone and not from the creation
    // of the slot.
    RunSeconds(5.0);
    slot->SetAd(std::make_shared<GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(script)));
    EXPECT_EQ(script.loadTimes, (std::vector<double>{5})) << "setting the ad starts its load";
    RunSeconds(2.1);
    EXPECT_EQ(loaded, 1) << "observers added before the ad get its events";

    auto other = std::make_shared<Quill::Internal::LazyFullScreenAd>(capper);
    AdScript otherScript;
    otherScript.otherLoads = {LoadAnswer::Fill};
    other->SetAd(std::make_shared<GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(otherScript)));

    Quill::Task<AdResult> show = slot->Show();
    EXPECT_EQ(other->Show().Result(), AdResult::Capped) << "one full-screen ad at a time";
    // The show ended at 1 s, so only 0.05 s of the capper's 0.1 s interval has gone by.
    RunSeconds(1.05);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), AdResult::Completed);
    EXPECT_EQ(other->Show().Result(), AdResult::Capped) << "and not within 0.1 s of the last";
    // That makes 0.2 s since the show ended, which is past the interval.
    RunSeconds(0.15);
    EXPECT_EQ(other->Show().Result(), AdResult::Completed);
    EXPECT_THROW(slot->SetAd(nullptr), Runtime::Error);
}

TEST_F(WaterfallGuardLazyTest, ALazyBannerHandsItsStoredStateToTheAdAndBringsAFreshLoadUp) {
    // There is no ad yet, so the slot has to store these four values and pass them on when the ad
    // arrives.
    Quill::Internal::LazyBannerAd slot;
    slot.SetIsVisible(true);
    slot.SetAnchor({0.5F, 0.5F});
    slot.SetPosition({270.0F, 960.0F});
    slot.SetSize({900.0F, 750.0F});
    AdScript script;
    script.loads = {{LoadAnswer::Fill, 1.0}};
    auto banner = std::make_shared<ScriptedBannerAd>(script);
    slot.SetAd(banner);
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"visible", "anchor", "position", "size"}));
    EXPECT_EQ(banner->position, (Quill::AdVector{270.0F, 960.0F}));
    EXPECT_EQ(script.loadTimes.size(), 1U) << "then it is loaded";
    RunSeconds(1.1);
    // Four calls hand over the stored state, and two more, hiding and showing, follow the fill at
    // 1 s.
    EXPECT_EQ(banner->calls.size(), 6U);
    EXPECT_EQ(banner->calls[4], "hidden");
    EXPECT_EQ(banner->calls[5], "visible") << "hidden and shown again once loaded";
    EXPECT_TRUE(slot.IsLoaded());
}

TEST(NullBannerAdTest, KeepsItsTopLeftCornerAsAnchorAndSizeChange) {
    Quill::NullBannerAd banner;
    banner.SetAnchor({0.5F, 0.5F});
    banner.SetSize({300.0F, 250.0F});
    banner.SetPosition({100.0F, 100.0F});
    // The top-left corner is the point minus the anchor times the size: 100 - 0.5 * 300 = -50 and
    // 100 - 0.5 * 250 = -25.
    EXPECT_EQ(banner.geometry().position(), (Quill::AdVector{-50.0F, -25.0F}));
    banner.SetSize({600.0F, 500.0F});
    EXPECT_EQ(banner.geometry().position(), (Quill::AdVector{-200.0F, -150.0F})) << "the centre stays at (100, 100)";
    banner.SetAnchor({0.0F, 0.0F});
    EXPECT_EQ(banner.geometry().position(), (Quill::AdVector{100.0F, 100.0F})) << "the new anchor goes to the point";
    banner.SetIsVisible(true);
    EXPECT_TRUE(banner.isVisible());
    // Being visible does not make the null banner count as loaded.
    EXPECT_FALSE(banner.IsLoaded());
}

} // namespace
