/*
 * Buys coin packs and potions in the shop popups and compares three places that must agree: the
 * balance in memory, the saved record and the counter on the home screen. ShopTest works with fake
 * ads, where a purchase by video first leaves a request and pays when the test calls Finish with
 * that request's index. ShopAdsTest swaps the fake for the real ads facade over a sandbox network,
 * so the same purchase runs through an actual showing and closing of a video.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/ads_manager.h"
#include "game/manager/data_manager.h"
#include "game/match/booster_type.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/popup_shop_booster_pack.h"
#include "game/ui/popup_shop_pack.h"
#include "game/ui/shop_bar.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/ui/text.h"
#include "services/i_remote_config_manager.h"
#include "tests/game/menus_fixture.h"
#include "tests/support/sandbox_ads_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Controller::BoosterType;
using Karvo::Manager::DataManager;
using Karvo::UI::PopupConfirm;
using Karvo::UI::PopupShop;
using Karvo::UI::PopupShopBooster;
using Karvo::UI::PopupShopBoosterPack;
using Karvo::UI::PopupShopPack;
using Karvo::UI::ShopBar;
using Karvo::UI::StartMenu;

/// The home screen with the coin shop or the booster shop open over it.
class ShopTest : public MenusTest {
protected:
    // Runs before each test, so the popups are already part of the loaded home screen when a
    // helper asks for their instance.
    ShopTest() { LoadMatch<StartMenu>(StartMenu::kSceneName); }

    PopupShop& OpenShop() {
        PopupShop* shop = PopupShop::GetInstance();
        EXPECT_NE(shop, nullptr);
        shop->Show({});
        return *shop;
    }
    /// The pack granting `amount` coins.
    PopupShopPack& Pack(PopupShop& shop, std::int32_t amount) {
        for (PopupShopPack* pack : shop.gameObject().GetComponentsInChildren<PopupShopPack>(true)) {
            if (pack->_amount == amount) {
                return *pack;
            }
        }
        // The failure is recorded, but a reference must still be returned, so the first pack found
        // takes the place of the missing one.
        ADD_FAILURE() << "no pack of " << amount;
        return *shop.gameObject().GetComponentInChildren<PopupShopPack>(true);
    }
    // Opens the booster shop as well as finding the offer, so tests need no separate call to show
    // it.
    PopupShopBoosterPack& Potion(BoosterType type) {
        PopupShopBooster* shop = PopupShopBooster::GetInstance();
        shop->Show({});
        for (PopupShopBoosterPack* pack : shop->gameObject().GetComponentsInChildren<PopupShopBoosterPack>(true)) {
            if (pack->type == type) {
                return *pack;
            }
        }
        ADD_FAILURE() << "no potion offer";
        return *shop->gameObject().GetComponentInChildren<PopupShopBoosterPack>(true);
    }
    /// The home screen's coin counter (found before the shop's own).
    std::string ScreenCount() const {
        const ShopBar* bar = engine->scenes().activeScene().FindObjectOfType<ShopBar>();
        // Without a bar or its text the result is empty, which fails the comparison in the test
        // instead of crashing it.
        return bar != nullptr && bar->cointTxt ? bar->cointTxt->text : "";
    }
    // Reads the record from the store rather than from dataManager(), so a change that was made in
    // memory but not saved shows up as a difference.
    DataManager::Data Stored() const { return store->Get<DataManager::Data>(DataManager::Key, {}); }
};

TEST_F(ShopTest, ACompletedVideoPaysItsPackOnceAndSavedAtOnceWhileAnUnfinishedOnePaysNothing) {
    PopupShop& shop = OpenShop();
    Pack(shop, 300).OnButtonBuy();
    ASSERT_EQ(ads->rewards.size(), 1U);
    RunSeconds(3.0);
    EXPECT_EQ(dataManager().data.coin, 1000) << "no coins before the video is watched to the end";

    // Answers the first request: 1000 + 300 = 1300, in memory and in the store, before another
    // frame runs.
    ads->Finish(0);
    EXPECT_EQ(dataManager().data.coin, 1300);
    EXPECT_EQ(Stored().coin, 1300) << "saved at once";
    EXPECT_EQ(Count("track_soft_curency", "get_hard_currency_by_rewarded_ad"), 2) << "one sink and one source";

    // A second video closed early: the facade never calls the reward.
    Pack(shop, 1000).OnButtonBuy();
    // The second request is there but is never finished, so the balance stays at 1300 and the two
    // tracked events stay two.
    ASSERT_EQ(ads->rewards.size(), 2U);
    RunSeconds(3.0);
    EXPECT_EQ(dataManager().data.coin, 1300);
    EXPECT_EQ(Stored().coin, 1300);
    EXPECT_EQ(Count("track_soft_curency", "get_hard_currency_by_rewarded_ad"), 2);
}

TEST_F(ShopTest, TenCoinsFlyOnUnscaledTimeAndTheCountersEndAtTheSavedValue) {
    PopupShop& shop = OpenShop();
    Pack(shop, 500).OnButtonBuy();
    ads->Finish(0);
    // All the coins count as flying as soon as the reward arrives, including those that have yet
    // to set off.
    EXPECT_EQ(shop.FlyingCoins(), PopupShopPack::kFlyingCoins);
    EXPECT_EQ(ScreenCount(), "1000") << "the counter waits for the coins";
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F) << "the shop pauses the game: the coins fly on unscaled time";

    // Coins leave one interval apart, so the last has set off after kFlyingCoins intervals. The
    // next run adds the flight of that last coin. The small extras allow for time moving in whole
    // frames.
    RunSeconds(PopupShop::kCoinInterval * PopupShopPack::kFlyingCoins + 0.05);
    EXPECT_EQ(ScreenCount(), "1500") << "the new total once the last coin sets off";
    RunSeconds(PopupShop::kCoinFlight + 0.1);
    EXPECT_EQ(shop.FlyingCoins(), 0) << "every coin landed and went back to the pool";
    EXPECT_EQ(ScreenCount(), std::to_string(Stored().coin));

    // Another grant reuses the pooled coins.
    const std::size_t pooled = shop.transform().childCount();
    // Coins back in the pool remain children of the shop. A grant that reuses them leaves the
    // child count as it was, while one that creates new coins would raise it.
    Pack(shop, 300).OnButtonBuy();
    // Index 1 is this second purchase; the first request keeps index 0. The total becomes 1500 +
    // 300 = 1800.
    ads->Finish(1);
    EXPECT_EQ(static_cast<std::size_t>(shop.transform().childCount()), pooled);
    RunSeconds(2.0);
    EXPECT_EQ(ScreenCount(), "1800");
}

TEST_F(ShopTest, APotionAtExactlyTheCoinsOwnedLeavesNoneAndOneCoinShortOpensTheOutOfCoinQuestion) {
    PopupShopBoosterPack& health = Potion(BoosterType::hp_potion);
    // The balance is set from the offer's own cost, so the test stays on the boundary whatever the
    // price is: equal must be enough, one less must not.
    dataManager().data.coin = health._cost;
    health.OnButtonBuyByCoin();
    EXPECT_EQ(dataManager().data.coin, 0);
    EXPECT_EQ(dataManager().data.hpPotion, 1);
    EXPECT_EQ(Stored().hpPotion, 1) << "saved at once";
    EXPECT_EQ(Stored().coin, 0);
    EXPECT_EQ(health._quantity->text, "1");
    EXPECT_EQ(ScreenCount(), "0") << "the coin bar updates at once";
    EXPECT_EQ(Count("track_booster"), 1);

    dataManager().data.coin = health._cost - 1;
    health.OnButtonBuyByCoin();
    EXPECT_EQ(dataManager().data.coin, health._cost - 1);
    EXPECT_EQ(dataManager().data.hpPotion, 1);
    ASSERT_TRUE(PopupConfirm::IsShowing());
    EXPECT_EQ(PopupConfirm::GetInstance()->_txtContent->text, PopupConfirm::kOutOfCoin);
    PopupConfirm::GetInstance()->ButtonYesPressed();
    EXPECT_TRUE(PopupShop::IsShowing()) << "Yes opens the coin shop";
    EXPECT_TRUE(PopupShopBooster::IsShowing()) << "over the booster shop, which stays open";
    // Siblings are drawn in order, so the last child of the shared parent lies on top.
    const auto& layer = PopupShop::GetInstance()->transform().parent()->children();
    EXPECT_EQ(layer.back(), &PopupShop::GetInstance()->transform()) << "drawn over the booster shop";
}

TEST_F(ShopTest, APotionForAVideoComesOnlyWhenTheVideoWasWatched) {
    PopupShopBoosterPack& mana = Potion(BoosterType::mana_potion);
    mana.OnButtonBuyByRewardedAd();
    ASSERT_EQ(ads->rewards.size(), 1U);
    // The request alone grants nothing; the potion comes with Finish.
    EXPECT_EQ(dataManager().data.manaPotion, 0);
    ads->Finish(0);
    EXPECT_EQ(dataManager().data.manaPotion, 1);
    EXPECT_EQ(Stored().manaPotion, 1);
    EXPECT_EQ(dataManager().data.coin, 1000) << "a video costs no coins";
    // The balance does not move, yet two currency events are tracked for the video, as with a coin
    // pack.
    EXPECT_EQ(Count("track_soft_curency", "buy_booster_by_rewarded_ad"), 2);
}

// The network and format names match those given to the sandbox script below, so the scripted
// double close applies to this ad.
constexpr const char* kRewardedConfig = R"({"networks": [{"network": "ad_mob"}], "ads": [
    {"format": "rewarded", "instance": {"network": "ad_mob", "id": "reward-0001"}}]})";

// Answers every key with the same configuration and initializes with an already completed task, so
// the facade has nothing to wait for.
class RewardedConfig : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string&) override { return kRewardedConfig; }
};

/// The shop over the real ads facade and a sandbox network whose rewarded video reports its
/// close twice, as some networks do.
class ShopAdsTest : public ShopTest {
protected:
    // Static because it supplies the initializer of sandboxAds, which is built before the
    // constructor body runs.
    static Karvo::Native::SandboxAdScript Script() {
        Karvo::Native::SandboxAdScript script;
        script.SetConnectivity(Karvo::Native::SandboxAdScript::Connectivity::Online);
        script.Set("ad_mob", "rewarded", {.twice = true});
        return script;
    }
    // The base constructor has already loaded the home screen with the fake in place. The fake is
    // therefore removed, the facade registered and started, and the screen loaded a second time.
    ShopAdsTest() {
        Karvo::Manager::ServiceLocator::RemoveService<Karvo::Manager::IGameAds>(ads.get());
        Karvo::Manager::ServiceLocator::AddService<Karvo::Manager::IGameAds>(facade);
        EXPECT_TRUE(facade->Initialize().IsCompleted());
        RunSeconds(2.0); // the network is up and its first video loaded
        LoadMatch<StartMenu>(StartMenu::kSceneName); // the popups meet the facade
    }
    // The tests leave the shop open with time stopped. The time scale is static and would carry
    // over to the next test.
    ~ShopAdsTest() override { Runtime::Time::SetTimeScale(1.0F); }

    // Members are built in the order of declaration, so the sandbox is in place before the facade
    // is created.
    SandboxAds sandboxAds{Script()};
    std::shared_ptr<Karvo::Manager::AdsManager> facade =
        std::make_shared<Karvo::Manager::AdsManager>(std::make_shared<RewardedConfig>());
};

TEST_F(ShopAdsTest, AVideoWatchedToTheEndPaysItsPackExactlyOnceAndOneClosedEarlyPaysNothing) {
    PopupShop& shop = OpenShop();
    Pack(shop, 500).OnButtonBuy();
    RunSeconds(1.0);
    ASSERT_TRUE(sandboxAds.sandbox->showing());
    EXPECT_EQ(dataManager().data.coin, 1000) << "nothing while the video plays";
    // Covers the rest of the video, both closes and the flight of the coins, so the counter has
    // settled. A reward paid for each close would give 2000 instead of 1500.
    RunSeconds(Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 3.0);
    EXPECT_EQ(dataManager().data.coin, 1500) << "once, though the close arrived twice";
    EXPECT_EQ(Stored().coin, 1500);
    EXPECT_EQ(ScreenCount(), "1500");
    EXPECT_TRUE(PopupShop::IsShowing()) << "the shop stays open behind the video";

    Pack(shop, 300).OnButtonBuy();
    RunSeconds(1.0);
    ASSERT_TRUE(sandboxAds.sandbox->showing());
    // Closes the video after about a second, before it has played to its end; the wait that
    // follows gives a wrong payment time to appear.
    sandboxAds.sandbox->Close();
    RunSeconds(3.0);
    EXPECT_EQ(dataManager().data.coin, 1500) << "closed early: no coins";
    EXPECT_EQ(Stored().coin, 1500);
    EXPECT_FALSE(PopupConfirm::IsShowing()) << "a close is the player's choice, not an error to announce";
}

} // namespace
} // namespace KarvoTest
