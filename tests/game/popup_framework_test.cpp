/*
 * Tests the rules the popups share: where their instances live, how they stack, when the game
 * pauses and what becomes of their callbacks. Loading a screen preloads its popups hidden, Show()
 * pauses the game by setting the time scale to 0, and closing the last open popup sets it back to
 * 1. A popup's instance goes with its scene, so after a scene change GetInstance() has to be
 * called again. Tests step time with frames or RunSeconds and read results from the popup count,
 * the time scale and the fake ads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_base.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_layer.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_victory.h"
#include "game/ui/popup_waiting.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "tests/game/campaign_match_fixture.h"
#include "tests/game/fake_game_ads.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Karvo::UI::PopupConfirm;
using Karvo::UI::PopupContinue;
using Karvo::UI::PopupGameOver;
using Karvo::UI::PopupShop;
using Karvo::UI::PopupVictory;
using Karvo::UI::PopupWaiting;
using Runtime::Time;

/// A popup class the game has no template for.
class PopupWithoutTemplate : public Karvo::UI::PopupBase<PopupWithoutTemplate> {
public:
    static constexpr const char* kClassName = "PopupPromotion";
};

/// The start menu with every popup preloaded and the fake ads registered.
class PopupFrameworkTest : public MatchTest {
protected:
    // The ads are registered before the menu loads its popups, so the facade is there from the
    // moment they are created.
    PopupFrameworkTest() {
        Karvo::Manager::ServiceLocator::AddService<Karvo::Manager::IGameAds>(ads);
        PlayLevel(EnemyStrategy(1, "duel", 0, 0, {1}, {10}));
        LoadMatch<Karvo::UI::StartMenu>(Karvo::UI::StartMenu::kSceneName);
    }

    // Shared with the service locator, so tests can read what the popups asked of the very object
    // they talk to.
    std::shared_ptr<FakeGameAds> ads = std::make_shared<FakeGameAds>();
};

TEST_F(PopupFrameworkTest, EveryScreenPreloadsItsPopupsHiddenUnderItsPopupLayer) {
    const Karvo::UI::PopupLayer* layer = Karvo::UI::PopupLayer::Current();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->transform().children().size(), 9U) << "every popup of the game";
    EXPECT_EQ(LevelManager::PopupCount(), 0) << "all hidden";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0F);
    ASSERT_NE(PopupVictory::GetInstance(), nullptr);
    EXPECT_EQ(&PopupVictory::GetInstance()->transform().parent()->gameObject(), &layer->gameObject());
    // A plain active child of the layer. PopupCount() must not take it for an open popup, or the
    // game would seem to have one showing.
    Runtime::GameObject::Create("NotAPopup", const_cast<Runtime::Transform*>(&layer->transform()));
    EXPECT_EQ(LevelManager::PopupCount(), 0) << "only popups count";
}

// Opening the game over popup closes the victory popup and runs its hide action once, leaving a
// count of 1.
TEST_F(PopupFrameworkTest, AnOnlyMePopupClosesTheOthersRunningTheirHideActionsOnce) {
    int victoryClosed = 0;
    PopupVictory::GetInstance()->Show([&] {
        ++victoryClosed;
        // Runs while one popup is giving way to the next. Were the time scale back at 1 here, the
        // match would move on between the two.
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0F) << "the new popup keeps the game paused";
    });
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0F);
    EXPECT_EQ(LevelManager::PopupCount(), 1);

    PopupGameOver::GetInstance()->Show({});
    EXPECT_EQ(victoryClosed, 1);
    EXPECT_FALSE(PopupVictory::IsShowing());
    EXPECT_TRUE(PopupGameOver::IsShowing());
    EXPECT_EQ(LevelManager::PopupCount(), 1);

    PopupGameOver::GetInstance()->Hide();
    // The action was used up by the first close, so hiding the popup that replaced it must not run
    // it again.
    EXPECT_EQ(victoryClosed, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0F) << "the last one closed";
}

// These three leave each other open, so the count reaches 3. Closing two leaves one, and the time
// scale stays at 0 until that one closes as well.
TEST_F(PopupFrameworkTest, CompanyPopupsStackAndOnlyTheLastToCloseResumesTheGame) {
    PopupContinue::GetInstance()->Show({});
    PopupShop::GetInstance()->Show({});
    PopupWaiting::GetInstance()->Show({});
    EXPECT_EQ(LevelManager::PopupCount(), 3);
    PopupWaiting::GetInstance()->Hide();
    PopupShop::GetInstance()->Hide();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0F);
    EXPECT_TRUE(PopupContinue::IsShowing());
    PopupContinue::GetInstance()->Hide();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0F);
}

// Three attitudes meet here: the confirmation asks for the rectangle with its last argument, the
// waiting popup does not care, and the shop forbids it. Visibility has to be worked out again from
// the popups still open at each show and hide, not simply switched by the latest one.
TEST_F(PopupFrameworkTest, TheRectangleAdStaysExactlyWhileAnOpenPopupWantsIt) {
    PopupConfirm::GetInstance()->Show("Sure?", [] {}, [] {}, {}, true);
    EXPECT_TRUE(ads->rectangleVisible);
    EXPECT_EQ(ads->rectangleCategory, "dialog_confirm");
    PopupWaiting::GetInstance()->Show({});
    EXPECT_TRUE(ads->rectangleVisible) << "a popup that does not want it leaves it";
    PopupShop::GetInstance()->Show({});
    EXPECT_FALSE(ads->rectangleVisible) << "the shop hides it while open";
    PopupShop::GetInstance()->Hide();
    EXPECT_TRUE(ads->rectangleVisible) << "and brings it back for the confirmation below";
    // The waiting popup is still open, so the ad goes with the last popup that wants it and not
    // with the last popup.
    PopupConfirm::GetInstance()->Hide();
    EXPECT_FALSE(ads->rectangleVisible);
    EXPECT_TRUE(PopupWaiting::IsShowing());
}

TEST_F(PopupFrameworkTest, ShowingAnOpenPopupAgainReplacesItsHideActionAndDoesNotRestartIt) {
    int first = 0;
    int second = 0;
    PopupContinue::GetInstance()->Show([&] { ++first; });
    RunSeconds(2.0);
    PopupContinue::GetInstance()->Show([&] { ++second; });
    // About 2 seconds have been counted although the game is paused. A repeated enable step would
    // have put the count back near 0; the 0.05 allows for frame steps.
    EXPECT_NEAR(PopupContinue::GetInstance()->duration(), 2.0F, 0.05F) << "the enable step did not run again";
    PopupContinue::GetInstance()->Hide();
    // The first action is dropped without being run, as the second Show() replaces it and does not
    // close the popup.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PopupFrameworkTest, AConfirmationShowsOkAloneOrYesAndNoAndAnswersBeforeClosing) {
    PopupConfirm& confirm = *PopupConfirm::GetInstance();
    bool openWhileAnswering = false;
    // The third callback is the OK answer. Giving it selects the single-button form even though
    // yes and no callbacks are present, and those must not run.
    confirm.Show("Notice", [] { FAIL(); }, [] { FAIL(); }, [&] { openWhileAnswering = PopupConfirm::IsShowing(); }, false);
    EXPECT_TRUE(confirm._btnOk->gameObject().activeSelf());
    EXPECT_FALSE(confirm._btnYes->gameObject().activeSelf());
    EXPECT_FALSE(confirm._btnNo->gameObject().activeSelf());
    confirm._btnOk->onClick.Invoke();
    // The answer saw the popup still showing, so it runs before the close.
    EXPECT_TRUE(openWhileAnswering);
    EXPECT_FALSE(PopupConfirm::IsShowing());

    int yes = 0;
    confirm.Show("Line one\nLine two", [&] { ++yes; }, {}, {}, false);
    EXPECT_EQ(confirm._txtContent->text, "Line one\nLine two");
    EXPECT_TRUE(confirm._btnYes->gameObject().activeSelf());
    EXPECT_TRUE(confirm._btnNo->gameObject().activeSelf());
    EXPECT_FALSE(confirm._btnOk->gameObject().activeSelf());
    confirm._btnYes->onClick.Invoke();
    // The popup object is reused, so a yes callback left over from the previous Show() could run
    // here; the count staying at 1 shows that it does not.
    confirm.Show("Again", {}, {}, [] {}, false);
    confirm._btnOk->onClick.Invoke();
    EXPECT_EQ(yes, 1) << "an answer runs once and is forgotten";
}

// Both calls must end in a callback, or the caller would wait for ever. The rewarded request tells
// the player first and ends in the error callback, while the interstitial reports itself closed so
// the caller can continue.
TEST_F(PopupFrameworkTest, WithoutAnAdsFacadeARewardedRequestSaysNoAdIsAvailable) {
    Karvo::UI::NoAds none;
    bool rewarded = false;
    bool error = false;
    none.ShowVideoReward("dialog_victory", [&] { rewarded = true; }, [&] { error = true; }, 1);
    ASSERT_TRUE(PopupConfirm::IsShowing());
    EXPECT_EQ(PopupConfirm::GetInstance()->_txtContent->text, "There is no ad available, please try again later.");
    PopupConfirm::GetInstance()->_btnOk->onClick.Invoke();
    EXPECT_TRUE(error);
    EXPECT_FALSE(rewarded);
    bool closed = false;
    none.ShowInterstitial("scene_campaign", [&] { closed = true; }, [] { FAIL(); }, 0);
    EXPECT_TRUE(closed) << "the caller's flow goes on";
}

TEST_F(PopupFrameworkTest, AMissingTemplateIsOneErrorLineAndNoPopup) {
    EXPECT_EQ(PopupWithoutTemplate::GetInstance(), nullptr);
    EXPECT_FALSE(PopupWithoutTemplate::IsShowing());
    // IsShowing() was asked after the failed GetInstance() and must not add a second error line.
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), 1U);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Can't find prefab: "));
}

// A hide action belongs to a close during play. Run during teardown, it could reach objects of a
// scene that is already going away.
TEST_F(PopupFrameworkTest, HideActionsDoNotRunWhenTheScreenGoesOrTheGameQuits) {
    int ran = 0;
    PopupVictory::GetInstance()->Show([&] { ++ran; });
    engine->scenes().LoadScene(Karvo::UI::StartMenu::kSceneName);
    EXPECT_EQ(ran, 0) << "scene teardown";
    // Checked before the next frame: the old popup leaves the registry as its scene is torn down,
    // so nobody can fetch it in between.
    EXPECT_EQ(Karvo::Manager::ServiceLocator::ServiceAvailable<PopupVictory>(), false) << "the old instance left the registry";
    // Brings up the new screen with its own popups, which the next Show() needs.
    engine->RunFrame();
    PopupVictory::GetInstance()->Show([&] { ++ran; });
    // Destroys the engine with the popup still open, so the engine must not be used after this.
    engine.reset();
    EXPECT_EQ(ran, 0) << "quit";
}

TEST_F(PopupFrameworkTest, TheWaitingSpinnerTurnsWhilePausedWithoutChangingOtherSequencesClocks) {
    PopupWaiting::GetInstance()->Show({});
    engine->RunFrame();
    Runtime::Transform& spinner = PopupWaiting::GetInstance()->waitingRun->transform();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0F);
    RunSeconds(0.25);
    // Half a turn in 0.25 s is 720 degrees a second, so the tolerance of 15 degrees covers about
    // 0.02 s of frame timing.
    EXPECT_NEAR(spinner.localRotation(), -180.0F, 15.0F) << "half a turn in a quarter second, paused";

    auto& thrown = Runtime::GameObject::Create("Thrown");
    // A tween started while paused keeps to game time. Unpaused, it would have reached x = 5 after
    // the second that follows; here it must not have moved at all.
    auto flight = Runtime::Tweens::Play(thrown, Runtime::Tweens::MoveBy(thrown.transform(), {5.0F, 0.0F}, 1.0));
    EXPECT_EQ(flight->timeKind(), Runtime::TimeKind::Game);
    RunSeconds(1.0);
    EXPECT_EQ(thrown.transform().position().x, 0.0F) << "game things stay paused";
}

// A reward callback can outlive the popup that asked for it. The first request finishes after its
// scene was replaced and must pay nothing; the second finishes with its popup open, pays the
// reward, saves it and closes the popup.
TEST_F(PopupFrameworkTest, ARewardArrivingAfterItsPopupIsGoneIsSkipped) {
    const std::int32_t coins = dataManager().data.coin;
    LevelManager::currentMode = LevelManager::GameMode::Vesus;
    PopupVictory::GetInstance()->Show({});
    PopupVictory::GetInstance()->OnBtnRewardedPressed();
    ASSERT_EQ(ads->rewards.size(), 1U);
    engine->scenes().LoadScene(Karvo::UI::StartMenu::kSceneName);
    ads->Finish(0);
    EXPECT_EQ(dataManager().data.coin, coins);

    engine->RunFrame();
    PopupVictory::GetInstance()->Show({});
    PopupVictory::GetInstance()->OnBtnRewardedPressed();
    // The first request keeps index 0 in the fake's list, so the second one is number 1.
    ads->Finish(1);
    EXPECT_EQ(dataManager().data.coin, coins + PopupVictory::kRewardedReward);
    EXPECT_EQ(StoredCoins(), coins + PopupVictory::kRewardedReward);
    EXPECT_FALSE(PopupVictory::IsShowing());
}

} // namespace
} // namespace KarvoTest
