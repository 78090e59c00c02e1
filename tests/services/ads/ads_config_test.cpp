/*
 * Turns JSON documents into ad configurations and checks the networks they start, the ads they
 * build and the documents they refuse. Scripted networks are registered in place of the real
 * plugins; they record calls and times and give the answers a test sets. Most tests parse a
 * document, initialise it, create an ad for a format and then move the clock forward to watch
 * loads, retries and shows. Parsing is strict and throws for the whole document, while a network
 * or format that fails later is logged and replaced by a null one, so the rest goes on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/errors.h"
#include "services/ads/ads_config.h"
#include "services/ads/ads_config_json.h"
#include "services/ads/ads_config_utils.h"
#include "services/ads/generic_banner_ad.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/i_ad_mob.h"
#include "services/ads/i_facebook_ads.h"
#include "services/ads/i_iron_source.h"
#include "services/ads/i_unity_ads.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_network.h"

namespace {

using KarvoTest::LoadAnswer;
using KarvoTest::ScriptedNetwork;
using KarvoTest::ShowAnswer;
using Quill::AdFormat;
using Quill::AdResult;
using Quill::PluginManager;
using Quill::Internal::AdsConfig;

// A fragment without its outer braces, so that a test can append an "ads" array before closing the
// object.
constexpr const char* kAllNetworks = R"("networks": [
    {"network": "ad_mob"}, {"network": "facebook_ads"},
    {"network": "iron_source", "app_id": "IS-KEY"}, {"network": "unity_ads", "app_id": "UNITY-GAME"}])";

/// Documents over the scripted plugins of the four networks.
class AdsConfigTest : public KarvoTest::AdsTest {
protected:
    // Registration has to come before a test initialises a document, since that is when the
    // plugins are asked for.
    AdsConfigTest() {
        Register<Quill::IAdMob>(adMob);
        Register<Quill::IFacebookAds>(facebook);
        Register<Quill::IIronSource>(ironSource);
        Register<Quill::IUnityAds>(unity);
    }
    // The factories are static and hold the scripted networks; clearing them keeps one test's
    // networks out of the next.
    ~AdsConfigTest() override {
        PluginManager::RegisterFactory<Quill::IAdMob>(nullptr);
        PluginManager::RegisterFactory<Quill::IFacebookAds>(nullptr);
        PluginManager::RegisterFactory<Quill::IIronSource>(nullptr);
        PluginManager::RegisterFactory<Quill::IUnityAds>(nullptr);
    }
    // The factory takes any arguments and hands out the same object each time, so the calls a
    // configuration makes land in the network the test holds. The lambda owns a share of it.
    template <class T>
    static void Register(const std::shared_ptr<ScriptedNetwork>& network) {
        PluginManager::RegisterFactory<T>(
            [network](auto&&...) { return std::shared_ptr<T>(network); });
    }

    /// `doc` parsed and initialised.
    std::shared_ptr<AdsConfig> Ready(const std::string& doc) {
        auto config = AdsConfig::Parse(doc);
        Quill::Task<void> init = config->Initialize();
        // Enough for networks that answer at once. Tests that set initSeconds run the clock
        // themselves.
        RunSeconds(0.05);
        EXPECT_TRUE(init.IsCompleted());
        return config;
    }
    // Casts the ad to the interface the test needs. A wrong type is reported, but null is still
    // returned, so the caller fails on its own if it goes on to use it.
    template <class T>
    std::shared_ptr<T> Create(AdsConfig& config, AdFormat format) {
        auto ad = std::dynamic_pointer_cast<T>(config.CreateAd(format));
        EXPECT_TRUE(ad) << "format " << static_cast<int>(format);
        return ad;
    }
    // A plain null ad is neither a banner nor a full-screen ad. This sets it apart from a null ad
    // inside a format's policy, which still has the right interface.
    static bool IsPlainNullAd(const std::shared_ptr<Quill::IAd>& ad) {
        return ad && !std::dynamic_pointer_cast<Quill::IBannerAd>(ad) &&
               !std::dynamic_pointer_cast<Quill::IFullScreenAd>(ad) && !ad->IsLoaded();
    }

    std::shared_ptr<ScriptedNetwork> adMob = std::make_shared<ScriptedNetwork>();
    std::shared_ptr<ScriptedNetwork> facebook = std::make_shared<ScriptedNetwork>();
    std::shared_ptr<ScriptedNetwork> ironSource = std::make_shared<ScriptedNetwork>();
    std::shared_ptr<ScriptedNetwork> unity = std::make_shared<ScriptedNetwork>();
};

TEST_F(AdsConfigTest, AnEmptyDocumentHasNoNetworksAndOnlyNullAds) {
    // The string_view picks the form of Parse that reads text; there is another that takes a JSON
    // tree.
    auto config = AdsConfig::Parse(std::string_view("{}"));
    EXPECT_TRUE(config->Initialize().IsCompleted()) << "nothing to wait for";
    for (int f = 0; f <= 6; ++f) {
        EXPECT_TRUE(IsPlainNullAd(config->CreateAd(static_cast<AdFormat>(f)))) << f;
    }
}

TEST_F(AdsConfigTest, EachNetworkCreatesEachFormatAsItsTableSays) {
    // The expected calls differ by network: Facebook has no app-open or rewarded interstitial ad,
    // Unity has no rectangle either, and ironSource uses size 2 for the rectangle where the first
    // two use 3.
    const struct {
        const char* network;
        ScriptedNetwork* plugin;
        std::vector<std::string> calls;
    } cases[] = {
        {"ad_mob", adMob.get(),
         {"CreateBannerAd B size 0", "CreateBannerAd R size 3", "CreateAppOpenAd O", "CreateInterstitialAd I",
          "CreateRewardedInterstitialAd RI", "CreateRewardedAd V"}},
        {"facebook_ads", facebook.get(),
         {"CreateBannerAd B size 0", "CreateBannerAd R size 3", "CreateInterstitialAd I", "CreateRewardedAd V"}},
        {"iron_source", ironSource.get(),
         {"CreateBannerAd B size 0", "CreateBannerAd R size 2", "CreateInterstitialAd I", "CreateRewardedAd V"}},
        {"unity_ads", unity.get(), {"CreateBannerAd B size 0", "CreateInterstitialAd I", "CreateRewardedAd V"}},
    };
    // Listed in the order of the AdFormat values 0 to 5, with short ids that make the recorded
    // calls easy to match.
    const std::pair<const char*, const char*> formats[] = {{"banner", "B"},       {"rect", "R"},
                                                           {"app_open", "O"},     {"interstitial", "I"},
                                                           {"rewarded_interstitial", "RI"}, {"rewarded", "V"}};
    for (const auto& c : cases) {
        std::string ads;
        for (const auto& [format, id] : formats) {
            // The first round for AdMob gives {"format": "banner", "instance": {"network":
            // "ad_mob", "id": "B"}}; later ones are preceded by a comma.
            ads += std::string(ads.empty() ? "" : ",") + R"({"format": ")" + format + R"(", "instance": {"network": ")" +
                   c.network + R"(", "id": ")" + id + R"("}})";
        }
        auto config = Ready(std::string("{") + kAllNetworks + R"(, "ads": [)" + ads + "]}");
        // Drops the Initialize call, so the list holds only what the CreateAd calls below cause.
        c.plugin->calls.clear();
        for (int f = 0; f <= 5; ++f) {
            const auto ad = config->CreateAd(static_cast<AdFormat>(f));
            // Formats 0 and 1 are banner and rectangle; the others are full-screen ads.
            const bool banner = f <= 1;
            EXPECT_TRUE(banner ? static_cast<bool>(std::dynamic_pointer_cast<Quill::Internal::GenericBannerAd>(ad))
                               : static_cast<bool>(std::dynamic_pointer_cast<Quill::Internal::GenericFullScreenAd>(ad)))
                << c.network << " " << f;
            EXPECT_FALSE(ad->IsLoaded()) << "formats the network lacks get a null ad that never loads";
        }
        EXPECT_EQ(c.plugin->calls, c.calls) << c.network;
    }
}

TEST_F(AdsConfigTest, NetworksStartInOrderEachAfterTheOneBefore) {
    // ironSource keeps its default and answers at once. The starts are then at 0, 1, 1 + 2 = 3 and
    // 3 s, and the last network is done at 3.5 s, between the two checks below.
    adMob->initSeconds = 1.0;
    facebook->initSeconds = 2.0;
    unity->initSeconds = 0.5;
    auto config = AdsConfig::Parse(std::string("{") + kAllNetworks + "}");
    Quill::Task<void> init = config->Initialize();
    RunSeconds(3.4);
    EXPECT_FALSE(init.IsCompleted());
    RunSeconds(0.2);
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_EQ(adMob->initTimes, (std::vector<double>{0}));
    EXPECT_EQ(facebook->initTimes, (std::vector<double>{1}));
    EXPECT_EQ(ironSource->initTimes, (std::vector<double>{3}));
    EXPECT_EQ(unity->initTimes, (std::vector<double>{3}));
    EXPECT_EQ(ironSource->calls, (std::vector<std::string>{"Initialize IS-KEY"}));
    EXPECT_EQ(unity->calls, (std::vector<std::string>{"Initialize UNITY-GAME live"}));
}

TEST_F(AdsConfigTest, ANetworkThatFailsOrNeverAnswersIsReportedAndTheOthersGoOn) {
    // Four different ways to fail: no answer, an exception, a reported failure and a plugin that
    // cannot be created.
    adMob->init = ScriptedNetwork::Init::Never;
    facebook->init = ScriptedNetwork::Init::Throw;
    ironSource->init = ScriptedNetwork::Init::Fail;
    PluginManager::RegisterFactory<Quill::IUnityAds>(nullptr);
    auto config = AdsConfig::Parse(std::string("{") + kAllNetworks + R"(,
        "ads": [{"format": "interstitial", "instance": {"network": "facebook_ads", "id": "F"}},
                {"format": "rewarded", "instance": [{"network": "facebook_ads", "id": "F"},
                                                    {"network": "iron_source", "id": "S"}]}]})");
    Quill::Task<void> init = config->Initialize();
    // AdMob alone uses up its 30 s; the other three fail without delay, so initialisation ends
    // just after that.
    RunSeconds(29.9);
    EXPECT_FALSE(init.IsCompleted()) << "AdMob has 30 s";
    RunSeconds(0.2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "AdMobConfig: Initialize: the network did not answer within 30 s"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "FacebookAdsConfig: Initialize: the network failed"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "IronSourceConfig: Initialize: the network reported"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "UnityAdsConfig: Initialize: the network cannot start"));

    // The failed network gives null ads; a waterfall over it still serves from the next network.
    facebook->calls.clear();
    auto interstitial = Create<Quill::IFullScreenAd>(*config, AdFormat::Interstitial);
    auto rewarded = Create<Quill::IFullScreenAd>(*config, AdFormat::Rewarded);
    // Once its start has failed, the network is not even asked to create ads.
    EXPECT_TRUE(facebook->calls.empty());
    // The rewarded waterfall has ironSource as its second entry, and only that one is scripted to
    // fill. It serves although its start was reported as failed.
    ironSource->Script("S").loads = {{LoadAnswer::Fill}};
    ASSERT_TRUE(rewarded->Load().Result());
    Quill::Task<AdResult> show = rewarded->Show();
    RunSeconds(0.2);
    EXPECT_EQ(show.Result(), AdResult::Completed);
    // The interstitial has the failed network alone and nothing to fall back on.
    EXPECT_FALSE(interstitial->Load().Result());
}

TEST_F(AdsConfigTest, UnityWaitsItsOwnTimeOutAndAZeroTimeOutGoesOnAtOnce) {
    // Far longer than any wait below, so Unity never answers in time and only the time-out ends
    // the wait.
    unity->initSeconds = 100.0;
    // Without a time_out the wait is 30 s; a given one replaces it, and 0 means no wait at all.
    const struct {
        const char* timeOut;
        double waited;
    } cases[] = {{"", 30.0}, {R"(, "time_out": 5)", 5.0}, {R"(, "time_out": 0)", 0.0}};
    for (const auto& c : cases) {
        // AdMob comes second, so the moment it starts shows when the wait for Unity ended.
        auto config = AdsConfig::Parse(std::string(R"({"networks": [{"network": "unity_ads", "app_id": "U")") + c.timeOut +
                                       R"(}, {"network": "ad_mob"}]})");
        adMob->initTimes.clear();
        // The clock runs on from case to case, so times are measured from here.
        const double start = Now();
        Quill::Task<void> init = config->Initialize();
        RunSeconds(c.waited + 0.05);
        EXPECT_EQ(adMob->initTimes.size(), 1U) << c.timeOut;
        // The EXPECT above does not stop the test, and the element may only be read if it exists.
        if (!adMob->initTimes.empty()) {
            EXPECT_NEAR(adMob->initTimes[0] - start, c.waited, 0.02) << c.timeOut;
        }
        EXPECT_TRUE(init.IsCompleted());
    }
}

TEST_F(AdsConfigTest, NoFillWithRetries128IsRetriedAtOneThreeSevenFifteenAndTwentyThree) {
    auto config = Ready(R"({"networks": [{"network": "ad_mob"}],
        "ads": [{"format": "interstitial", "reload_params": [1, 2, 8], "instance": {"network": "ad_mob", "id": "X"}}]})");
    auto ad = Create<Quill::IFullScreenAd>(*config, AdFormat::Interstitial);
    auto& script = adMob->Script("X");
    const double start = Now();
    // Without a script the network answers no fill, which sets off the retries.
    EXPECT_FALSE(ad->Load().Result());
    // The parameters are the first wait, the factor and the longest wait. From 1, 2 and 8 come
    // waits of 1, 2, 4, 8 and 8 s, hence loads at 1, 3, 7, 15 and 23 s. The next would be at 31 s,
    // after the end of this run.
    RunSeconds(24.0);
    std::vector<double> offsets;
    for (double t : script.loadTimes) {
        // Rounded to milliseconds, so that small floating-point errors do not upset the exact
        // comparison.
        offsets.push_back(std::round((t - start) * 1000.0) / 1000.0);
    }
    EXPECT_EQ(offsets, (std::vector<double>{0, 1, 3, 7, 15, 23}));
}

TEST_F(AdsConfigTest, SettingsOfTheDocumentShapeEachFormatsPolicies) {
    auto config = Ready(R"({"networks": [{"network": "ad_mob"}], "ads": [
        {"format": "interstitial", "interval": 30, "load_interval": 10, "reload_params": [2, 2],
         "instance": {"network": "ad_mob", "id": "I"}},
        {"format": "interstitial", "instance": {"network": "ad_mob", "id": "ignored"}},
        {"format": "rewarded", "interval": 30, "reload_params": [2, 2, 60, 5], "instance": {"network": "ad_mob"}}]})");
    auto interstitial = Create<Quill::IFullScreenAd>(*config, AdFormat::Interstitial);
    auto rewarded = Create<Quill::IFullScreenAd>(*config, AdFormat::Rewarded);
    EXPECT_EQ(adMob->calls, (std::vector<std::string>{"Initialize", "CreateInterstitialAd I", "CreateRewardedAd "}))
        << "the first object of a format is used; a missing id is empty";

    auto& i = adMob->Script("I");
    EXPECT_FALSE(interstitial->Load().Result());
    EXPECT_FALSE(interstitial->Load().Result()) << "load_interval 10 refuses a second load";
    // Long enough for two things: a retry would have shown up by now, and the load_interval of 10
    // s is over, so the next Load is let through.
    RunSeconds(30.0);
    EXPECT_EQ(i.loadTimes.size(), 1U) << "[2, 2] is no retrying";
    i.loads = {{LoadAnswer::Fill}};
    ASSERT_TRUE(interstitial->Load().Result());
    Quill::Task<AdResult> shown = interstitial->Show();
    RunSeconds(0.2);
    ASSERT_EQ(shown.Result(), AdResult::Completed);
    EXPECT_EQ(interstitial->Show().Result(), AdResult::Capped) << "interval 30 after a completed show";

    // The rewarded instance has no id, so its script is found under the empty string.
    auto& v = adMob->Script("");
    v.loads = {{LoadAnswer::NoFill}, {LoadAnswer::NoFill}, {LoadAnswer::Fill}};
    const double start = Now();
    EXPECT_FALSE(rewarded->Load().Result());
    RunSeconds(6.5);
    ASSERT_EQ(v.loadTimes.size(), 3U) << "[2, 2, 60, 5] retries after 2 and 4 s";
    // The loads come at 0, 2 and 2 + 4 = 6 s, and the third one fills.
    EXPECT_NEAR(v.loadTimes[2] - start, 6.0, 0.02);
    Quill::Task<AdResult> first = rewarded->Show();
    RunSeconds(0.2);
    ASSERT_EQ(first.Result(), AdResult::Completed);
    // Loading and showing again right after a completed show would be capped for 30 s if interval
    // counted here, as it did for the interstitial.
    v.loads = {{LoadAnswer::Fill}};
    ASSERT_TRUE(rewarded->Load().Result());
    Quill::Task<AdResult> second = rewarded->Show();
    RunSeconds(0.2);
    EXPECT_EQ(second.Result(), AdResult::Completed) << "rewarded formats ignore interval";
}

TEST_F(AdsConfigTest, WaterfallsNestInDocumentOrder) {
    auto config = Ready(R"({"networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}], "ads": [
        {"format": "interstitial", "instance": [{"network": "ad_mob", "id": "A"},
                                                [{"network": "facebook_ads", "id": "B"}, {"network": "ad_mob", "id": "C"}]]}]})");
    auto ad = Create<Quill::IFullScreenAd>(*config, AdFormat::Interstitial);
    // A and B refuse, so the load has to go into the nested array and on to its second entry, C.
    adMob->Script("A").loads = {{LoadAnswer::NoFill}};
    facebook->Script("B").loads = {{LoadAnswer::NoFill}};
    adMob->Script("C").loads = {{LoadAnswer::Fill}};
    ASSERT_TRUE(ad->Load().Result());
    Quill::Task<AdResult> show = ad->Show();
    RunSeconds(0.2);
    EXPECT_EQ(show.Result(), AdResult::Completed);
    // The show must reach the network that filled, not just report success.
    EXPECT_EQ(adMob->Script("C").showRecords.size(), 1U);
}

TEST_F(AdsConfigTest, AFormatWhoseAdCannotBeBuiltIsSkippedAlone) {
    // One refused instance costs the interstitial its whole waterfall, although "OK" could be
    // built; the banner uses the same id and stays.
    adMob->refusedIds = {"GONE"};
    auto config = Ready(R"({"networks": [{"network": "ad_mob"}], "ads": [
        {"format": "interstitial", "instance": [{"network": "ad_mob", "id": "OK"}, {"network": "ad_mob", "id": "GONE"}]},
        {"format": "rewarded", "instance": {"network": "facebook_ads", "id": "not listed"}},
        {"format": "rect", "instance": {"network": "mystery", "id": "no null network listed"}},
        {"format": "banner", "instance": {"network": "ad_mob", "id": "OK"}}]})");
    EXPECT_TRUE(IsPlainNullAd(config->CreateAd(AdFormat::Interstitial)));
    EXPECT_TRUE(IsPlainNullAd(config->CreateAd(AdFormat::Rewarded)));
    EXPECT_TRUE(IsPlainNullAd(config->CreateAd(AdFormat::Rectangle)));
    // One error for each of the three formats that could not be built; the banner adds none.
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), 3U);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "format = interstitial: its ad cannot be built"));
    Create<Quill::IBannerAd>(*config, AdFormat::Banner);
}

TEST_F(AdsConfigTest, UnknownNamesGiveNullNetworksAndFormats) {
    // The unknown name "someday" puts a null network in the list, and the equally unknown
    // "elsewhere" is then served by it. In the test before this one no such entry was listed, so
    // an unknown name was an error. The unknown format "video_wall" may even lack an instance.
    auto config = Ready(R"({"networks": [{"network": "someday"}, {"network": "unity_ads", "app_id": "u"}], "ads": [
        {"format": "video_wall"},
        {"format": "rect", "instance": {"network": "unity_ads"}},
        {"format": "app_open", "instance": {"network": "elsewhere", "id": "x"}}]})");
    auto rect = Create<Quill::IBannerAd>(*config, AdFormat::Rectangle);
    auto appOpen = Create<Quill::IFullScreenAd>(*config, AdFormat::AppOpen);
    EXPECT_EQ(unity->calls, (std::vector<std::string>{"Initialize u live"})) << "Unity Ads has no rectangle";
    // The rectangle is still a banner with its policies, but the ad inside it cannot fill.
    EXPECT_FALSE(rect->Load().Result());
    EXPECT_TRUE(IsPlainNullAd(config->CreateAd(AdFormat::Null)));
    Quill::Task<AdResult> show = appOpen->Show();
    RunSeconds(0.2);
    EXPECT_EQ(show.Result(), AdResult::NotLoaded) << "an unknown network's app-open ad never loads";
}

TEST(AdsConfigUtilsTest, NamesAreExactAndCaseSensitive) {
    using Quill::AdNetwork;
    using Quill::Internal::AdsConfigUtils;
    // Near misses such as a capital letter, the full word "rectangle" or a trailing space must
    // give Null, not a best guess.
    const std::pair<const char*, AdFormat> formats[] = {
        {"banner", AdFormat::Banner}, {"rect", AdFormat::Rectangle}, {"app_open", AdFormat::AppOpen},
        {"interstitial", AdFormat::Interstitial}, {"rewarded_interstitial", AdFormat::RewardedInterstitial},
        {"rewarded", AdFormat::Rewarded}, {"Banner", AdFormat::Null}, {"rectangle", AdFormat::Null}, {"", AdFormat::Null}};
    for (const auto& [name, format] : formats) {
        EXPECT_EQ(AdsConfigUtils::ParseFormat(name), format) << name;
    }
    const std::pair<const char*, AdNetwork> networks[] = {
        {"ad_mob", AdNetwork::AdMob},       {"facebook_ads", AdNetwork::FacebookAds}, {"iron_source", AdNetwork::IronSource},
        {"unity_ads", AdNetwork::UnityAds}, {"AdMob", AdNetwork::Null},               {"ad_mob ", AdNetwork::Null}};
    for (const auto& [name, network] : networks) {
        EXPECT_EQ(AdsConfigUtils::ParseNetwork(name), network) << name;
    }
}

TEST_F(AdsConfigTest, UnusableDocumentsAreRefusedWhole) {
    // The brackets are never closed, so the text is also invalid JSON. The reason expected below
    // is the depth, which shows that the limit applies while reading and the end is not needed.
    std::string deep = R"({"ads": [{"format": "rewarded", "instance": )";
    for (int i = 0; i < 100000; ++i) {
        deep += "[";
    }
    // Exactly at the limit: 3 levels around the instance, 28 arrays and the instance object make
    // 32. One more array around it, as in a case below, gives 33 and is refused.
    const std::string bounded = [] {
        // 32 levels: top, ads, ad object, 28 waterfalls, the instance.
        std::string doc = R"({"ads": [{"format": "rewarded", "instance": )";
        doc += std::string(28, '[') + R"({"network": "ad_mob"})" + std::string(28, ']');
        return doc + "}]}";
    }();
    EXPECT_NO_THROW(AdsConfig::Parse(bounded));
    // The reason is a part of the message, mostly with the path to the faulty value, so a change
    // of the wording or of the path shows up here. 1e30 is a valid number and fails the range
    // check, while 1e999 does not fit a double and is refused as JSON.
    const struct {
        std::string doc;
        const char* reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "document is array, not an object"},
        {R"({"networks": {}})", "document.networks is object, not an array"},
        {R"({"ads": [3]})", "ads[0] is number, not an object"},
        {R"({"networks": [{"app_id": "x"}]})", "networks[0].network is missing"},
        {R"({"networks": [{"network": 7}]})", "networks[0].network is number, not a string"},
        {R"({"networks": [{"network": "iron_source"}]})", "networks[0].app_id is missing"},
        {R"({"networks": [{"network": "unity_ads", "app_id": "u", "time_out": 1.5}]})", "is a fraction, not an integer"},
        {R"({"networks": [{"network": "unity_ads", "app_id": "u", "time_out": 3000000}]})", "at most 2147483"},
        {R"({"ads": [{"instance": {}}]})", "ads[0].format is missing"},
        {R"({"ads": [{"format": "banner"}]})", "ads[0].instance is missing"},
        {R"({"ads": [{"format": "banner", "instance": [{"id": "x"}]}]})", "ads[0].instance[0].network is missing"},
        {R"({"ads": [{"format": "banner", "instance": {"network": "ad_mob", "id": 5}}]})", "id is number"},
        {R"({"ads": [{"format": "rewarded", "load_interval": "10", "instance": {"network": "ad_mob"}}]})",
         "load_interval is string, not a number"},
        {R"({"ads": [{"format": "interstitial", "interval": 1e30, "instance": {"network": "ad_mob"}}]})",
         "ads[0].interval is 1e+30 seconds"},
        {R"({"ads": [{"format": "rewarded", "reload_params": [1e30, 2, 8], "instance": {"network": "ad_mob"}}]})",
         "reload_params[0] is 1e+30 seconds"},
        {R"({"ads": [{"format": "rewarded", "reload_params": [1, 1e300, 8], "instance": {"network": "ad_mob"}}]})",
         "too large for a factor"},
        {R"({"ads": [{"format": "rewarded", "reload_params": [NaN, 2, 8], "instance": {"network": "ad_mob"}}]})",
         "not valid JSON"},
        {R"({"ads": [{"format": "rewarded", "load_interval": 1e999, "instance": {"network": "ad_mob"}}]})",
         "not valid JSON"},
        {"[" + bounded + "]", "nested deeper than 32 levels"},
        {deep, "nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        // Caught by hand instead of with EXPECT_THROW, so that the message can be compared and the
        // remaining cases still run.
        try {
            (void)AdsConfig::Parse(c.doc);
            ADD_FAILURE() << c.doc.substr(0, 200) << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.doc.substr(0, 200) << "\n  gave: " << e.what();
        }
    }
}

// A tree that is passed in has not gone through the text parser, so Parse has to check its depth
// and its numbers separately.
TEST_F(AdsConfigTest, AnAlreadyReadTreeIsCheckedToo) {
    nlohmann::json instance = {{"network", "ad_mob"}};
    for (int i = 0; i < 40; ++i) {
        // The explicit array() matters: plain braces around a single JSON value may be taken as a
        // copy of it, and nothing would be nested.
        instance = nlohmann::json::array({instance});
    }
    const nlohmann::json deep = {{"ads", {{{"format", "interstitial"}, {"instance", instance}}}}};
    // JSON text has no way to write NaN, but a tree built in code can hold it.
    const nlohmann::json notANumber = {
        {"ads", {{{"format", "rewarded"}, {"reload_params", {std::nan(""), 2, 8}}, {"instance", {{"network", "x"}}}}}}};
    // Pointers to the two documents, so that the deep one is not copied into the table.
    const std::pair<const nlohmann::json*, const char*> cases[] = {{&deep, "nested deeper than 32 levels"},
                                                                   {&notANumber, "is not a finite number"}};
    for (const auto& [doc, reason] : cases) {
        try {
            (void)AdsConfig::Parse(*doc);
            ADD_FAILURE() << reason;
        } catch (const Runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
