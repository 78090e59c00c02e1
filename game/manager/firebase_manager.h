#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/manager/level_manager.h"
#include "services/i_analytics_event.h"
#include "services/i_service.h"
#include "services/once_task.h"

namespace Karvo::Manager {

/// The game's analytics: static Track... operations that menus, popups, boosters and the ads
/// facade call at fixed moments, each sending one named event with typed parameters to the
/// analytics SDK. Nothing is sent until the SDK's dependencies were found available at start-up.
/// Main thread only.
class FirebaseManager : public Quill::IService {
public:
    // The enumerations of the events; only their names reach the SDK (Name()).
    enum class category : std::int32_t {
        scene_home, scene_campaign, scene_vesus, dialog_victory, dialog_revive, dialog_defeat, dialog_rate,
        dialog_settings, dialog_shop, dialog_booster, dialog_upgrade, dialog_confirm, dialog_warning,
    };
    enum class ad_format : std::int32_t { banner, interstitial, rewarded };
    enum class ad_result : std::int32_t {
        ad_start, ad_not_loaded, ad_no_internet, ad_done, ad_cancel, ad_error, ad_not_initialized,
    };
    enum class sink_type : std::int32_t { sink_coins, sink_free, sink_rewarded_ad };
    enum class source_type : std::int32_t { source_coins, source_revive, source_booster, source_upgrade };
    enum class level_result : std::int32_t { level_start, level_fail, level_completed, level_revive, level_quit };
    enum class booster_result : std::int32_t { booster_rewarded_ad, booster_buy, booster_used };
    using weapon_type = LevelManager::weapon_type;
    enum class game_mode : std::int32_t { campaign, vesus_cpu, vesus_2p };
    enum class event_name : std::int32_t {
        conversion_complete_rewarded, conversion_complete_interstitial, conversion_click_rewarded,
        conversion_click_interstitial, conversion_complete_rewarded_times_, conversion_complete_interstitial_times_,
        conversion_complete_level_,
    };

    static std::string_view Name(category value);
    static std::string_view Name(ad_format value);
    static std::string_view Name(ad_result value);
    static std::string_view Name(sink_type value);
    static std::string_view Name(source_type value);
    static std::string_view Name(level_result value);
    static std::string_view Name(booster_result value);
    static std::string_view Name(weapon_type value);
    static std::string_view Name(game_mode value);
    static std::string_view Name(event_name value);

    /// Where GetId() reads the time; tests set a fixed one, an empty function restores the system clock.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

    /// Checks the SDK's dependencies once (later calls return the first task) and opens the gate
    /// when they are available. Yields false, with one error line, when they are not or when the
    /// SDK fails to answer; start-up goes on either way.
    Quill::Task<bool> Initialize() override;
    void Destroy() override {}

    /// Whether events are being sent.
    static bool initCompleted() { return _initCompleted; }
    /// Closes the gate again (a new process in tests; never in the game).
    static void ResetForNewProcess() { _initCompleted = false; }

    // "track_play". `level` as given.
    static void TrackPlay(category category, std::int32_t level, level_result result, weapon_type weaponType,
                          const std::string& weaponName, game_mode mode);
    static void TrackPlayVesus(category category, std::int32_t map, level_result result, weapon_type weaponType,
                               const std::string& weaponName, weapon_type enemyWeaponType,
                               const std::string& enemyWeaponName, game_mode mode);
    // In the following, a `level` of 0 means the saved campaign level.
    /// "track_ad"; `watchResult` is an ad_result name.
    static void TrackAd(category category, const std::string& watchResult, ad_format format, std::int32_t level);
    /// "track_soft_curency", sink form; sent before the source form with the same `id`.
    static void TrackSoftCurrencySink(category category, sink_type type, std::int32_t value, const std::string& id,
                                      const std::string& reason, std::int32_t level);
    /// "track_soft_curency", source form (lists `id` twice).
    static void TrackSoftCurrencySource(category category, source_type type, std::int32_t value, const std::string& id,
                                        const std::string& reason, std::int32_t level);
    /// One currency transaction: a fresh id (GetId), then the sink and the source event with it.
    static void TrackSoftCurrencyPair(category category, sink_type sink, std::int32_t sinkValue, source_type source,
                                      std::int32_t sourceValue, const std::string& reason, std::int32_t level);
    /// "track_booster" at the saved level.
    static void TrackBooster(category category, const std::string& boosterName, booster_result result);
    /// "track_upgrade" at the saved level.
    static void TrackUpgrade(category category, const std::string& upgradeName, std::int32_t levelUpgrade);
    /// "track_click".
    static void TrackClick(category category, const std::string& buttonName, std::int32_t level);
    /// An event with no parameters.
    static void TrackConversion(const std::string& conversionName);
    /// A completed interstitial or rewarded ad: the plain conversion event, then, for the first
    /// three, the "_times_" event; the counter is saved with that event in one write.
    static void TrackConversionAd(ad_format format);
    static void TrackConversionClickInterstitial();
    static void TrackConversionClickRewarded();

    /// The transaction id of a currency pair: the local time as "yyMMddHHmmssfff".
    static std::string GetId();

private:
    static Quill::Task<bool> InitializeImpl();
    static void Send(const std::string& name, const Quill::AnalyticsParameters& parameters);
    static std::int32_t LevelOrSaved(std::int32_t level);

    static inline bool _initCompleted = false;
    Quill::OnceTask<bool> initializationTask;
};

} // namespace Karvo::Manager
