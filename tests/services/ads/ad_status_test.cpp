/*
 * Follows the status reports of a stack of ad layers through one life: unset, loading, refused,
 * waiting for a retry, loaded, showing and capped. The test scripts the networks' answers, moves
 * the clock forward and reads the nested status from the outermost layer, so the times on the way
 * have to be added up to understand the expected seconds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/ads/capper.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/ads/multi_full_screen_ad.h"
#include "services/ads/retrier.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::AdScript;
using KarvoTest::LoadAnswer;
using KarvoTest::ShowAnswer;
using Quill::AdStatus;
using namespace Quill::Internal;

/// A slot → policy → waterfall of two guarded scripted ads, as the ads manager builds one.
class AdStatusTest : public KarvoTest::AdsTest {
protected:
    // Builds from the inside out: scripted ads in guards, guards in the waterfall, waterfall in
    // the policy. The slot stays empty, so a test can look at it before calling SetAd.
    AdStatusTest() {
        auto multi = std::make_shared<Quill::MultiFullScreenAd>();
        for (AdScript& s : scripts) {
            multi->AddItem(std::make_shared<GuardedFullScreenAd>(std::make_shared<KarvoTest::ScriptedFullScreenAd>(s)));
        }
        policy = std::make_shared<GenericFullScreenAd>(multi, displayCapper, std::make_shared<Capper>(0.5F),
                                                       std::make_shared<Retrier>(4.0F, 2.0F, 60.0F));
        slot = std::make_shared<LazyFullScreenAd>(std::make_shared<Capper>(0.1F));
    }

    // The ads are built on these scripts before a test fills them in. Declared first, the scripts
    // are destroyed after the layers that use them.
    AdScript scripts[2];
    std::shared_ptr<Capper> displayCapper = std::make_shared<Capper>(30.0F);
    std::shared_ptr<GenericFullScreenAd> policy;
    std::shared_ptr<LazyFullScreenAd> slot;
};

TEST_F(AdStatusTest, EveryLayerTellsItsStateTheTimeLeftAndTheLastResult) {
    EXPECT_EQ(slot->Status().state, "not set");
    // In the first round both networks refuse, after 1 s each; in the second the first network
    // fills.
    scripts[0].loads = {{LoadAnswer::NoFill, 1.0}, {LoadAnswer::Fill, 1.0}};
    scripts[1].loads = {{LoadAnswer::NoFill, 1.0}, {LoadAnswer::NoFill, 1.0}};
    scripts[0].shows = {{ShowAnswer::Reward, 5.0}};
    slot->SetAd(policy);
    RunSeconds(0.5);
    AdStatus status = slot->Status();
    ASSERT_EQ(status.inner.size(), 1U);
    ASSERT_EQ(status.inner[0].layer, "policy");
    const AdStatus& waterfall = status.inner[0].inner.at(0);
    EXPECT_EQ(waterfall.layer, "waterfall");
    EXPECT_EQ(waterfall.inner.at(0).state, "loading") << "the first network is asked";
    EXPECT_EQ(waterfall.inner.at(1).state, "not loaded");

    RunSeconds(3.0); // both answered no fill at 1 s and 2 s; the retry comes 4 s after
    status = slot->Status();
    EXPECT_EQ(status.state, "not loaded");
    EXPECT_EQ(status.inner[0].state, "waiting for retry");
    // The second refusal came at 2 s, so the retry is due at 6 s. The clock stands at 3.5 s, which
    // leaves 2.5 s.
    EXPECT_NEAR(status.inner[0].secondsLeft, 2.5, 0.05);

    // The clock reaches 7.5 s: the retry starts at 6 s and is filled at 7 s.
    RunSeconds(4.0); // the retry fills the first network
    status = slot->Status();
    EXPECT_EQ(status.state, "loaded");
    EXPECT_EQ(status.inner[0].inner[0].inner[0].state, "loaded");

    Quill::Task<Quill::AdResult> show = slot->Show();
    RunSeconds(1.0);
    EXPECT_EQ(slot->Status().state, "showing");
    EXPECT_EQ(slot->Status().inner[0].inner[0].inner[0].state, "showing");
    RunSeconds(5.0);
    ASSERT_TRUE(show.IsCompleted());
    status = slot->Status();
    EXPECT_EQ(status.lastResult, "completed");
    EXPECT_EQ(status.inner[0].state, "capped") << "the format's display capper holds the next show back";
    // The show ran from 7.5 s to 12.5 s and it is now 13.5 s, so 1 s of the 30 s cap is used up.
    EXPECT_NEAR(status.inner[0].secondsLeft, 29.0, 0.15);
    RunSeconds(30.0);
    EXPECT_NE(slot->Status().inner[0].state, "capped");
}

} // namespace
