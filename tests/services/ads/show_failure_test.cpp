/*
 * Checks that a full-screen ad whose load or show throws ends as an ordinary failure and leaves
 * nothing locked. The fixture stacks a lazy slot on a generic ad, a waterfall, a guard and a
 * scripted ad; the script sets the answers and records the calls, while RunSeconds moves simulated
 * time. Two tests send the throw up through the whole stack, and the last one puts each layer
 * straight over a throwing ad. A test fills the script before SetAd, because attaching the ad
 * starts its load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/ads/capper.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/ads/lock_capper.h"
#include "services/ads/multi_full_screen_ad.h"
#include "services/ads/retrier.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::AdScript;
using KarvoTest::LoadAnswer;
using KarvoTest::ScriptedFullScreenAd;
using KarvoTest::ShowAnswer;
using Quill::AdResult;

/// The full-screen stack as the ads manager builds it, over a waterfall of one guarded network ad.
class ShowFailureTest : public KarvoTest::AdsTest {
protected:
    // The members declared below exist before this body runs, so the ad can refer to script, which
    // a test fills later. The generic ad is not put into the slot here, since that would start a
    // load against an empty script.
    ShowFailureTest() {
        auto multi = std::make_shared<Quill::MultiFullScreenAd>();
        guard = std::make_shared<Quill::Internal::GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(script));
        multi->AddItem(guard);
        generic = std::make_shared<Quill::Internal::GenericFullScreenAd>(
            multi, intervalCapper, std::make_shared<Quill::Internal::LockCapper>(),
            std::make_shared<Quill::Internal::Retrier>(1.0F, 2.0F, 8.0F));
        slot = std::make_shared<Quill::Internal::LazyFullScreenAd>(sharedCapper);
    }

    // One second outlasts the 0.2 s shows scripted here. A show that has not finished is reported
    // as NotConfigured, which no test expects, so Result() is not read from an incomplete task.
    AdResult Show() {
        Quill::Task<AdResult> show = slot->Show();
        RunSeconds(1.0);
        EXPECT_TRUE(show.IsCompleted());
        return show.IsCompleted() ? show.Result() : AdResult::NotConfigured;
    }

    AdScript script;
    std::shared_ptr<Quill::Internal::Capper> intervalCapper = std::make_shared<Quill::Internal::Capper>(30.0F);
    std::shared_ptr<Quill::Internal::Capper> sharedCapper = std::make_shared<Quill::Internal::Capper>(0.1F);
    std::shared_ptr<Quill::Internal::GuardedFullScreenAd> guard;
    std::shared_ptr<Quill::Internal::GenericFullScreenAd> generic;
    std::shared_ptr<Quill::Internal::LazyFullScreenAd> slot;
};

TEST_F(ShowFailureTest, AShowThatThrowsLeavesTheNextShowPossible) {
    script.loads = {{LoadAnswer::Fill}, {LoadAnswer::Fill}};
    script.shows = {{ShowAnswer::Throw, 0.2}, {ShowAnswer::Reward, 0.2}};
    slot->SetAd(generic);
    EXPECT_EQ(Show(), AdResult::Failed) << "the failure is answered, not thrown at the caller";
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "scripted show failure"));
    // The throw comes at 0.2 s and Show() runs on to 1 s, so the capper's 0.1 s interval would be
    // over. Being capped here would mean a lock was left behind.
    EXPECT_FALSE(sharedCapper->IsCapped()) << "the display capper was unlocked";
    EXPECT_FALSE(intervalCapper->IsCapped()) << "a failed show does not start the interval";
    EXPECT_FALSE(guard->IsDisplaying());
    EXPECT_EQ(script.loadTimes.size(), 2U) << "the failure went through the reload like any outcome";
    EXPECT_EQ(Show(), AdResult::Completed);
    EXPECT_TRUE(intervalCapper->IsCapped());
}

TEST_F(ShowFailureTest, ALoadThatThrowsIsRetriedLikeANoFill) {
    script.loads = {{LoadAnswer::Throw}, {LoadAnswer::Throw}, {LoadAnswer::Fill}};
    slot->SetAd(generic);
    RunSeconds(3.5);
    // The first retry waits 1 s and the second 2 s: throws at 0 and 1, then the fill at 3.
    EXPECT_EQ(script.loadTimes, (std::vector<double>{0, 1, 3}));
    EXPECT_FALSE(guard->IsLoading()) << "the guard's flag was released after each failure";
    EXPECT_TRUE(guard->IsLoaded());
    EXPECT_EQ(Show(), AdResult::Completed);
}

TEST_F(ShowFailureTest, EachLayerAnswersAThrowingInnerShowAsFailedAndReleasesWhatItHolds) {
    // Hands out an ad that has already loaded. The loads list stays empty, so otherLoads answers
    // this load and later ones too.
    const auto throwing = [](AdScript& s) {
        s.otherLoads = {LoadAnswer::Fill};
        s.shows = {{ShowAnswer::Throw, 0.1}};
        auto ad = std::make_shared<ScriptedFullScreenAd>(s);
        EXPECT_TRUE(ad->Load().Result());
        return ad;
    };
    const auto show = [this](Quill::IFullScreenAd& ad) {
        Quill::Task<AdResult> task = ad.Show();
        RunSeconds(0.3);
        return task.IsCompleted() ? task.Result() : AdResult::NotConfigured;
    };

    AdScript lazyScript;
    auto lazy = std::make_shared<Quill::Internal::LazyFullScreenAd>(sharedCapper);
    lazy->SetAd(throwing(lazyScript));
    EXPECT_EQ(show(*lazy), AdResult::Failed);
    EXPECT_FALSE(sharedCapper->IsCapped()) << "unlocked";

    AdScript guardScript;
    auto guarded = std::make_shared<Quill::Internal::GuardedFullScreenAd>(throwing(guardScript));
    // A guard also answers Failed when nothing has loaded, so its own load must succeed first for
    // the failure below to come from the throw.
    ASSERT_TRUE(guarded->Load().Result());
    EXPECT_EQ(show(*guarded), AdResult::Failed);
    EXPECT_FALSE(guarded->IsDisplaying());

    AdScript genericScript;
    auto plain = std::make_shared<Quill::Internal::GenericFullScreenAd>(
        throwing(genericScript), intervalCapper, std::make_shared<Quill::Internal::LockCapper>(),
        std::make_shared<Quill::Internal::Retrier>(1.0F, 2.0F, 8.0F));
    EXPECT_EQ(show(*plain), AdResult::Failed);
    // The helper made the first of these loads.
    EXPECT_EQ(genericScript.loadTimes.size(), 2U) << "reloaded after the failure";

    AdScript first, second;
    second.loads = {{LoadAnswer::Fill}};
    auto waterfall = std::make_shared<Quill::MultiFullScreenAd>();
    waterfall->AddItem(throwing(first));
    waterfall->AddItem(std::make_shared<ScriptedFullScreenAd>(second));
    ASSERT_TRUE(waterfall->Load().Result());
    EXPECT_EQ(show(*waterfall), AdResult::Completed) << "the next item is tried";
}

} // namespace
