/*
 * One object plays all four ad networks, so the overloads of Initialize and CreateBannerAd funnel
 * into a few private helpers. Each call is logged as text before its outcome is decided, so
 * refused creations and initialisations that never finish are logged too. Ads take their answers
 * from a script looked up by id, which a test can fill in before the ad is created. The network
 * owns the scripts and the ads hold only references to them, so an ad must not load or show after
 * the network is gone.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/errors.h"
#include "services/ads/i_ad_mob.h"
#include "services/ads/i_facebook_ads.h"
#include "services/ads/i_iron_source.h"
#include "services/ads/i_unity_ads.h"
#include "services/task_extensions.h"
#include "tests/support/scripted_banner_ad.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace KarvoTest {

/// A network plugin of any of the four networks: its initialisation answers as scripted, and it
/// creates scripted ads (one per id, each with its own script) and records every call.
class ScriptedNetwork : public Quill::IAdMob,
                        public Quill::IFacebookAds,
                        public Quill::IIronSource,
                        public Quill::IUnityAds {
public:
    enum class Init { Succeed, Fail, Throw, Never };

    Init init = Init::Succeed;
    /// Seconds of virtual time the initialisation takes.
    double initSeconds = 0.0;
    /// Ids whose creation the network refuses.
    std::vector<std::string> refusedIds;
    // Method name followed by its arguments, in call order, such as "Initialize game1 test" or
    // "CreateBannerAd top size 2".
    std::vector<std::string> calls;
    // Taken as each Initialize call comes in, before any scripted delay.
    std::vector<double> initTimes;

    /// The script of the ad with `id` (made on first use, also before the ad exists).
    AdScript& Script(const std::string& id) {
        // A new id gets an empty pointer from operator[], which the test below fills. No entry is
        // ever erased, so the returned reference holds while the network lives.
        auto& script = _scripts[id];
        if (!script) {
            script = std::make_unique<AdScript>();
        }
        return *script;
    }

    Quill::Task<bool> Initialize() override { return Start("Initialize"); }
    Quill::Task<bool> Initialize(const std::string& appKey) override { return Start("Initialize " + appKey); }
    Quill::Task<bool> Initialize(const std::string& gameId, bool testModeEnabled) override {
        return Start("Initialize " + gameId + (testModeEnabled ? " test" : " live"));
    }

    std::shared_ptr<Quill::IBannerAd> CreateBannerAd(const std::string& id, Quill::AdMobBannerAdSize size) override {
        return Banner(id, static_cast<int>(size));
    }
    std::shared_ptr<Quill::IBannerAd> CreateBannerAd(const std::string& id, Quill::FacebookBannerAdSize size) override {
        return Banner(id, static_cast<int>(size));
    }
    std::shared_ptr<Quill::IBannerAd> CreateBannerAd(const std::string& id,
                                                     Quill::IronSourceBannerAdSize size) override {
        return Banner(id, static_cast<int>(size));
    }
    std::shared_ptr<Quill::IBannerAd> CreateBannerAd(const std::string& id, Quill::UnityBannerAdSize size) override {
        return Banner(id, static_cast<int>(size));
    }
    std::shared_ptr<Quill::IFullScreenAd> CreateAppOpenAd(const std::string& id) override {
        return FullScreen("CreateAppOpenAd", id);
    }
    std::shared_ptr<Quill::IFullScreenAd> CreateInterstitialAd(const std::string& id) override {
        return FullScreen("CreateInterstitialAd", id);
    }
    std::shared_ptr<Quill::IFullScreenAd> CreateRewardedInterstitialAd(const std::string& id) override {
        return FullScreen("CreateRewardedInterstitialAd", id);
    }
    std::shared_ptr<Quill::IFullScreenAd> CreateRewardedAd(const std::string& id) override {
        return FullScreen("CreateRewardedAd", id);
    }

private:
    // For Never, the caller gets the task of a source that nothing in this class completes, so it
    // stays pending.
    Quill::Task<bool> Start(std::string call) {
        calls.push_back(std::move(call));
        initTimes.push_back(AdScript::Now());
        if (init == Init::Never) {
            return _neverInitialized.task();
        }
        return Finish(initSeconds, init);
    }
    // Static, with its arguments by value, so the coroutine keeps its own copies: changing init or
    // initSeconds later does not alter an initialisation already under way.
    static Quill::Task<bool> Finish(double seconds, Init init) {
        if (seconds > 0.0) {
            co_await Quill::Delay(static_cast<int>(seconds * 1000.0));
        }
        if (init == Init::Throw) {
            throw Runtime::Error("scripted initialisation failure");
        }
        co_return init == Init::Succeed;
    }
    bool Refused(const std::string& id) const {
        return std::find(refusedIds.begin(), refusedIds.end(), id) != refusedIds.end();
    }
    std::shared_ptr<Quill::IBannerAd> Banner(const std::string& id, int size) {
        calls.push_back("CreateBannerAd " + id + " size " + std::to_string(size));
        // Tested before the script and the map entry are made, so a refused id leaves only its
        // line in the call log.
        if (Refused(id)) {
            return nullptr;
        }
        auto ad = std::make_shared<ScriptedBannerAd>(Script(id));
        // A second ad with the same id replaces the first here, though both draw on the same
        // script.
        banners[id] = ad;
        return ad;
    }
    std::shared_ptr<Quill::IFullScreenAd> FullScreen(const std::string& call, const std::string& id) {
        calls.push_back(call + " " + id);
        if (Refused(id)) {
            return nullptr;
        }
        auto ad = std::make_shared<ScriptedFullScreenAd>(Script(id));
        fullScreenAds[id] = ad;
        return ad;
    }

    // Declared before the ad maps, so that destruction in reverse order lets go of the maps' ads
    // before the scripts they refer to.
    std::map<std::string, std::unique_ptr<AdScript>> _scripts;
    Quill::TaskSource<bool> _neverInitialized;

public:
    std::map<std::string, std::shared_ptr<ScriptedBannerAd>> banners;
    std::map<std::string, std::shared_ptr<ScriptedFullScreenAd>> fullScreenAds;
};

} // namespace KarvoTest
