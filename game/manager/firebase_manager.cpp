/*
 * Turns game events into named analytics events with parameters and hands them to the Firebase
 * SDK. Initialize must finish first: it opens a gate, `_initCompleted`, and until then every Track
 * call returns without sending or storing anything. Enum values become text through the Name
 * overloads, a level of 0 is replaced by the saved one in most events, and Send passes the result
 * on. Completed ads also advance counters in the player's record, which is how the first few are
 * reported as numbered events.
 */
#include "game/manager/firebase_manager.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <exception>

#include "game/manager/data_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"

namespace Karvo::Manager {
namespace {

using Quill::AnalyticsParameters;
using Quill::Internal::FirebaseBindings;

/// The name of `value` in `names`, which lists every member in declaration order.
template <class E, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
    // An enum value outside the list, including a negative one that turns into a huge index, gives
    // "unknown" instead of a read past the array.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("unknown");
}

FirebaseManager::Clock& CurrentClock() {
    // Created on first use and empty until SetClock fills it; GetId reads an empty clock as the
    // system time.
    static FirebaseManager::Clock clock;
    return clock;
}

std::string Text(std::string_view name) { return std::string(name); }

std::int64_t Integer(std::int32_t value) { return value; }

} // namespace

// The texts are matched to the enum by position alone, here and in the overloads below. A member
// inserted in the middle of an enum needs its text at the same place, or each later value is
// reported under its neighbour's name. Raising the array size without adding a text leaves an
// empty name at the end. The views point at static text and stay valid for the whole run.
std::string_view FirebaseManager::Name(category value) {
    static constexpr std::array<std::string_view, 13> names{
        "scene_home",    "scene_campaign", "scene_vesus",     "dialog_victory", "dialog_revive",
        "dialog_defeat", "dialog_rate",    "dialog_settings", "dialog_shop",    "dialog_booster",
        "dialog_upgrade", "dialog_confirm", "dialog_warning",
    };
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(ad_format value) {
    static constexpr std::array<std::string_view, 3> names{"banner", "interstitial", "rewarded"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(ad_result value) {
    static constexpr std::array<std::string_view, 7> names{
        "ad_start", "ad_not_loaded", "ad_no_internet", "ad_done", "ad_cancel", "ad_error", "ad_not_initialized",
    };
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(sink_type value) {
    static constexpr std::array<std::string_view, 3> names{"sink_coins", "sink_free", "sink_rewarded_ad"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(source_type value) {
    static constexpr std::array<std::string_view, 4> names{"source_coins", "source_revive", "source_booster",
                                                           "source_upgrade"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(level_result value) {
    static constexpr std::array<std::string_view, 5> names{"level_start", "level_fail", "level_completed",
                                                           "level_revive", "level_quit"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(booster_result value) {
    static constexpr std::array<std::string_view, 3> names{"booster_rewarded_ad", "booster_buy", "booster_used"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(weapon_type value) {
    static constexpr std::array<std::string_view, 2> names{"weapon_random", "weapon_selected"};
    return NameIn(names, value);
}

std::string_view FirebaseManager::Name(game_mode value) {
    static constexpr std::array<std::string_view, 3> names{"campaign", "vesus_cpu", "vesus_2p"};
    return NameIn(names, value);
}

// The names ending in an underscore are prefixes: TrackConversionAd appends a number to the two
// "times" ones before sending.
std::string_view FirebaseManager::Name(event_name value) {
    static constexpr std::array<std::string_view, 7> names{
        "conversion_complete_rewarded",           "conversion_complete_interstitial",
        "conversion_click_rewarded",              "conversion_click_interstitial",
        "conversion_complete_rewarded_times_",    "conversion_complete_interstitial_times_",
        "conversion_complete_level_",
    };
    return NameIn(names, value);
}

// Replaces the time source of GetId, so a fixed clock gives repeatable ids; an empty one brings
// the system clock back.
void FirebaseManager::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

Quill::Task<bool> FirebaseManager::Initialize() {
    return initializationTask.Get([] { return InitializeImpl(); });
}

Quill::Task<bool> FirebaseManager::InitializeImpl() {
    try {
        // The library's one dependency check of the process; it logs a status other than Available.
        if (!co_await Quill::Internal::FirebaseManager::Initialize()) {
            // No exception is raised here, but the effect is the same as in the handler below: the
            // gate stays closed and the game goes on without analytics.
            co_return false;
        }
        Quill::Internal::IFirebaseAnalyticsImpl* sdk = FirebaseBindings::analytics();
        if (sdk == nullptr) {
            // Thrown inside the try, so a missing binding is logged and answered with false like
            // any other failure.
            throw Runtime::Error("Cannot find Firebase.Analytics.FirebaseAnalytics");
        }
        sdk->Initialize();
    } catch (const std::exception& e) {
        // Analytics must never keep the player on the loading screen: the gate stays closed.
        Runtime::Log::Error(std::string("FirebaseManager: Initialize: analytics is off for this run: ") + e.what());
        co_return false;
    }
    // Set only after the SDK's own Initialize has returned, so no event can reach an SDK that is
    // not ready or one whose start threw.
    _initCompleted = true;
    co_return true;
}

// The gate is not tested here; each caller does that before it builds the parameters. The binding
// is looked up on every call, and the event is dropped when there is none.
void FirebaseManager::Send(const std::string& name, const AnalyticsParameters& parameters) {
    if (Quill::Internal::IFirebaseAnalyticsImpl* sdk = FirebaseBindings::analytics()) {
        sdk->LogEvent(name, parameters);
    }
}

// A level of 0 stands for "not given". With a saved level of 7, passing 0 reports 7 and passing 5
// reports 5. When no LevelManager is registered the 0 is sent as it is, so tracking does not
// depend on that service.
std::int32_t FirebaseManager::LevelOrSaved(std::int32_t level) {
    if (level != 0 || !ServiceLocator::ServiceAvailable<LevelManager>()) {
        return level;
    }
    return ServiceLocator::GetService<LevelManager>()->data.level;
}

// The level goes out exactly as passed, 0 included; the saved level is not filled in here as it is
// for ads, clicks and currency.
void FirebaseManager::TrackPlay(category category, std::int32_t level, level_result result, weapon_type weaponType,
                                const std::string& weaponName, game_mode mode) {
    if (!_initCompleted) {
        return;
    }
    Send("track_play", {{"category", Text(Name(category))},
                        {"level", Integer(level)},
                        {"level_result", Text(Name(result))},
                        {"weapon_type", Text(Name(weaponType))},
                        {"weapon_name", weaponName},
                        {"game_mode", Text(Name(mode))}});
}

// Shares the event name "track_play" with TrackPlay but carries "map" in place of "level" and adds
// the opponent's weapon. Reports can tell the two apart by "game_mode".
void FirebaseManager::TrackPlayVesus(category category, std::int32_t map, level_result result, weapon_type weaponType,
                                     const std::string& weaponName, weapon_type enemyWeaponType,
                                     const std::string& enemyWeaponName, game_mode mode) {
    if (!_initCompleted) {
        return;
    }
    Send("track_play", {{"category", Text(Name(category))},
                        {"map", Integer(map)},
                        {"level_result", Text(Name(result))},
                        {"weapon_type", Text(Name(weaponType))},
                        {"weapon_name", weaponName},
                        {"enemy_weapon_type", Text(Name(enemyWeaponType))},
                        {"enemy_weapon_name", enemyWeaponName},
                        {"game_mode", Text(Name(mode))}});
}

// The result arrives as text and is sent unchecked, so a caller holding an ad_result has to
// convert it with Name to keep to the known values.
void FirebaseManager::TrackAd(category category, const std::string& watchResult, ad_format format, std::int32_t level) {
    if (!_initCompleted) {
        return;
    }
    Send("track_ad", {{"category", Text(Name(category))},
                      {"level", Integer(LevelOrSaved(level))},
                      {"ad_result", watchResult},
                      {"ad_format", Text(Name(format))}});
}

// Sink and source go out under the same event name. What marks this half is the "sink_type"
// parameter, and the shared `id` ties it to its other half.
void FirebaseManager::TrackSoftCurrencySink(category category, sink_type type, std::int32_t value, const std::string& id,
                                            const std::string& reason, std::int32_t level) {
    if (!_initCompleted) {
        return;
    }
    Send("track_soft_curency", {{"category", Text(Name(category))},
                                {"level", Integer(LevelOrSaved(level))},
                                {"id", id},
                                {"sink_type", Text(Name(type))},
                                {"value", Integer(value)},
                                {"reason", reason}});
}

void FirebaseManager::TrackSoftCurrencySource(category category, source_type type, std::int32_t value,
                                              const std::string& id, const std::string& reason, std::int32_t level) {
    if (!_initCompleted) {
        return;
    }
    // The same level rule as the sink, so the two halves of a pair always agree.
    Send("track_soft_curency", {{"category", Text(Name(category))},
                                {"level", Integer(LevelOrSaved(level))},
                                {"id", id},
                                {"source_type", Text(Name(type))},
                                {"value", Integer(value)},
                                {"id", id},
                                {"reason", reason}});
}

// The id is made once and given to both halves. Calling GetId for each could straddle a
// millisecond and leave two events that no longer match. `level` is also passed unchanged to both,
// so the fallback to the saved level applies to each in the same way.
void FirebaseManager::TrackSoftCurrencyPair(category category, sink_type sink, std::int32_t sinkValue,
                                            source_type source, std::int32_t sourceValue, const std::string& reason,
                                            std::int32_t level) {
    const std::string id = GetId();
    TrackSoftCurrencySink(category, sink, sinkValue, id, reason, level);
    TrackSoftCurrencySource(category, source, sourceValue, id, reason, level);
}

// There is no level parameter, so 0 is passed on purpose to report the saved level. "value" is a
// constant 1, which makes the sum over the events equal to their number.
void FirebaseManager::TrackBooster(category category, const std::string& boosterName, booster_result result) {
    if (!_initCompleted) {
        return;
    }
    Send("track_booster", {{"category", Text(Name(category))},
                           {"level", Integer(LevelOrSaved(0))},
                           {"booster_name", boosterName},
                           {"booster_result", Text(Name(result))},
                           {"value", Integer(1)}});
}

// "level" is the saved campaign level, while "level_upgrade" is the number the caller passes for
// the upgrade; the two are independent.
void FirebaseManager::TrackUpgrade(category category, const std::string& upgradeName, std::int32_t levelUpgrade) {
    if (!_initCompleted) {
        return;
    }
    Send("track_upgrade", {{"category", Text(Name(category))},
                           {"level", Integer(LevelOrSaved(0))},
                           {"upgrade_name", upgradeName},
                           {"level_upgrade", Integer(levelUpgrade)},
                           {"value", Integer(1)}});
}

void FirebaseManager::TrackClick(category category, const std::string& buttonName, std::int32_t level) {
    if (!_initCompleted) {
        return;
    }
    Send("track_click", {{"category", Text(Name(category))},
                         {"level", Integer(LevelOrSaved(level))},
                         {"button_name", buttonName}});
}

// The whole message is in the event name, so the parameters stay empty. The gate is tested here,
// which lets the click helpers below call it directly.
void FirebaseManager::TrackConversion(const std::string& conversionName) {
    if (!_initCompleted) {
        return;
    }
    Send(conversionName, {});
}

// Sends one plain event for every completed ad and a numbered one for the first three of each
// format. Starting from a counter of 0, the first interstitial sends
// conversion_complete_interstitial and then conversion_complete_interstitial_times_1; the fourth
// sends only the plain event. Banners are ignored. With the gate closed the counter does not move
// either, so the numbers count reported ads.
void FirebaseManager::TrackConversionAd(ad_format format) {
    if (!_initCompleted || (format != ad_format::interstitial && format != ad_format::rewarded)) {
        return;
    }
    const bool interstitial = format == ad_format::interstitial;
    TrackConversion(Text(Name(interstitial ? event_name::conversion_complete_interstitial
                                           : event_name::conversion_complete_rewarded)));
    // Tested after the plain event, which needs no record and is therefore still sent when the
    // counter is out of reach.
    if (!ServiceLocator::ServiceAvailable<DataManager>()) {
        Runtime::Log::Error("FirebaseManager: TrackConversionAd: the game record is not registered; no counter event");
        return;
    }
    DataManager& dataManager = *ServiceLocator::GetService<DataManager>();
    // A reference into the live record, so the increment below changes the very field that
    // SaveWith writes.
    std::int32_t& counter =
        interstitial ? dataManager.data.adInterstitialComplete : dataManager.data.adRewardedComplete;
    // Values 0, 1 and 2 go on and become 1, 2 and 3. The stored counter stops at 3, so later ads
    // cause no further write.
    if (counter > 2) {
        return;
    }
    // Raised before the name is built and before the save, so the event number and the stored
    // value are the same.
    ++counter;
    const std::string name = Text(Name(interstitial ? event_name::conversion_complete_interstitial_times_
                                                    : event_name::conversion_complete_rewarded_times_)) +
                             std::to_string(counter);
    // Saved in the same write as its event: a crash right after can never send it a second time.
    dataManager.SaveWith([&] { TrackConversion(name); });
}

void FirebaseManager::TrackConversionClickInterstitial() {
    TrackConversion(Text(Name(event_name::conversion_click_interstitial)));
}

void FirebaseManager::TrackConversionClickRewarded() { TrackConversion(Text(Name(event_name::conversion_click_rewarded))); }

// Builds a 15-digit id from local time: two digits each for year, month, day, hour, minute and
// second, then three for milliseconds. Ids made within the same millisecond are equal, so it marks
// a moment and is not a unique key.
std::string FirebaseManager::GetId() {
    const Clock& clock = CurrentClock();
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The remainder keeps the sign of its left side in C++, so a time before the epoch needs the
    // shift: -1 gives -1, then 999. For 1234 the result is simply 234.
    const int millis = static_cast<int>(((sinceEpoch % 1000) + 1000) % 1000);
    std::array<char, 32> text{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 prints as 24 and January as 01. The
    // leading zeros keep every field at a fixed width, and the 15 digits with their terminator fit
    // well within the 32 characters.
    std::snprintf(text.data(), text.size(), "%02d%02d%02d%02d%02d%02d%03d", local.tm_year % 100, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text.data();
}

} // namespace Karvo::Manager
