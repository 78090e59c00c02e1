/*
 * Runs full-screen ad requests one at a time and places a rectangle ad beside them. BeginRequest
 * pauses the game and raises _adShowing; a coroutine then shows the ad, ends the pause, runs the
 * caller's actions, tracks the result and lowers the flag. Two scope guards make sure that the
 * pause and the flag end even if the coroutine is destroyed early. Initialize must run first:
 * without it the rectangle calls do nothing and a full-screen request ends as NotInitialized.
 */
#include "game/manager/ads_manager.h"

#include <stdexcept>

#include "game/manager/key_config.h"
#include "game/manager/level_manager.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_waiting.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "services/ads/ads_config_source.h"
#include "services/ads/default_ads_manager.h"
#include "services/platform.h"
#include "services/task_extensions.h"

namespace Karvo::Manager {
namespace {

// Size before scaling; GetRectBannerSize multiplies it by the screen density.
constexpr float kRectangleWidth = 300.0F;
constexpr float kRectangleHeight = 250.0F;

/// The analytics category named `name`; empty for a name the analytics do not know.
std::optional<FirebaseManager::category> CategoryNamed(const std::string& name) {
    // The scan stops at dialog_warning, so it must stay the last enumerator: a category added
    // after it would be reported as unknown.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(FirebaseManager::category::dialog_warning); ++i) {
        const auto value = static_cast<FirebaseManager::category>(i);
        if (FirebaseManager::Name(value) == name) {
            return value;
        }
    }
    return std::nullopt;
}

/// Runs a caller's action; a failure in it is logged and stops there, so the request still ends.
void RunSafely(const std::function<void()>& action, const char* what) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("AdsManager: the ") + what + " action failed: " + e.what());
    }
}

/// Runs its action once: at Run, or when it goes out of scope (an exception, or a request whose
/// coroutine is destroyed unfinished), so a request always ends.
class AtExit {
public:
    explicit AtExit(std::function<void()> action) : _action(std::move(action)) {}
    // Destructors are noexcept by default, so an exception leaving this one would end the process;
    // it is logged instead.
    ~AtExit() {
        try {
            Run();
        } catch (const std::exception& e) {
            Runtime::Log::Error(std::string("AdsManager: ending a request failed: ") + e.what());
        }
    }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
    void Run() {
        // The action is moved out before it runs, so the destructor finds nothing left after an
        // explicit Run. The member is then cleared by hand because a moved-from std::function has
        // no specified state.
        auto action = std::move(_action);
        _action = nullptr;
        if (action) {
            action();
        }
    }

private:
    std::function<void()> _action;
};

} // namespace

AdsManager::AdsManager(std::shared_ptr<Quill::IRemoteConfigManager> remoteConfigManager)
    : _remoteConfigManager(std::move(remoteConfigManager)) {}

Quill::Task<bool> AdsManager::Initialize() {
    // The stored task doubles as the "already done" mark, so a repeated call neither builds a
    // second manager nor adds the click observers twice.
    if (!_initializationTask) {
        auto manager = std::make_shared<Quill::DefaultAdsManager>(
            Quill::Internal::AdsConfigSource::Read(*_remoteConfigManager));
        // Start-up goes on while the networks initialise.
        Quill::TaskExtensions::Forget(manager->Initialize());
        _adsManager = manager;
        Quill::AdObserver rewarded;
        rewarded.OnClicked = [] { FirebaseManager::TrackConversionClickRewarded(); };
        _adsManager->RewardedAd()->AddObserver(rewarded);
        Quill::AdObserver interstitial;
        interstitial.OnClicked = [] { FirebaseManager::TrackConversionClickInterstitial(); };
        _adsManager->InterstitialAd()->AddObserver(interstitial);
        // Ready at once, so true does not mean that the networks are up or that an ad is loaded.
        _initializationTask = Quill::FromResult(true);
    }
    return *_initializationTask;
}

void AdsManager::ConfigRectangleAdAd() {
    if (!_adsManager) {
        return;
    }
    const auto [width, height] = Quill::Platform::GetViewSize();
    const auto ad = _adsManager->RectangleAd();
    ad->SetAnchor({0.5F, 0.5F});
    // Centre of the left half of the view: 1920 by 1080 gives (480, 540), with the anchor at the
    // ad's middle.
    ad->SetPosition({static_cast<float>(width) * 0.25F, static_cast<float>(height) * 0.5F});
    ad->SetSize(GetRectBannerSize());
}

Quill::AdVector AdsManager::GetRectBannerSize() const {
    const float density = Quill::Platform::GetDensity();
    // At density 2 the ad takes 600 by 500.
    return {density * kRectangleWidth, density * kRectangleHeight};
}

void AdsManager::ShowRectangleAd(const std::string&) {
    if (_adsManager) {
        // Laid out again on each show, so a changed view size is taken into account.
        ConfigRectangleAdAd();
        _adsManager->RectangleAd()->SetIsVisible(true);
    }
}

void AdsManager::HideRectangleAd() {
    if (_adsManager) {
        _adsManager->RectangleAd()->SetIsVisible(false);
    }
}

// Only makes the ad visible again; position and size stay as the last ShowRectangleAd set them.
void AdsManager::ReShowRectangleAd() {
    if (_adsManager) {
        _adsManager->RectangleAd()->SetIsVisible(true);
    }
}

bool AdsManager::RectangleAdLoaded() const { return _adsManager && _adsManager->RectangleAd()->IsLoaded(); }

bool AdsManager::BeginRequest(const std::string& what) {
    // A refused request runs none of its callbacks and leaves the pause of the running one
    // untouched.
    if (_adShowing) {
        Runtime::Log::Warning("AdsManager: a " + what + " request came while an ad is showing; refused.");
        return false;
    }
    if (UI::PopupWaiting* waiting = UI::PopupWaiting::GetInstance()) {
        waiting->Show({});
    }
    Runtime::Time::SetTimeScale(0.0F);
    // Raised before the coroutine starts, so a second request is refused from this point on. The
    // coroutine's done guard lowers it again.
    _adShowing = true;
    return true;
}

void AdsManager::ShowInterstitial(const std::string& category, std::function<void()> closed,
                                  std::function<void()> completed, std::int32_t level) {
    if (BeginRequest("interstitial")) {
        // The coroutine takes its arguments by value, because it can outlive this call and the
        // caller's strings.
        Quill::TaskExtensions::Forget(RunInterstitial(category, std::move(closed), std::move(completed), level));
    }
}

void AdsManager::ShowVideoReward(const std::string& category, std::function<void()> reward,
                                 std::function<void()> error, std::int32_t level) {
    if (BeginRequest("rewarded")) {
        Quill::TaskExtensions::Forget(RunVideoReward(category, std::move(reward), std::move(error), level));
    }
}

Quill::Task<Quill::AdResult> AdsManager::Show(std::shared_ptr<Quill::IFullScreenAd> ad) {
    // Ends a request made before Initialize with its own result, which is tracked apart from a
    // failed ad.
    if (!ad) {
        co_return Quill::AdResult::NotInitialized;
    }
    Quill::Task<Quill::AdResult> answer;
    {
        // Held only by the show's continuation and the watchdog, never by this frame: when both
        // are gone unanswered (teardown) the request is abandoned and freed, not kept waiting.
        Quill::TaskSource<Quill::AdResult> first;
        answer = first.task();
        Quill::TaskExtensions::Forget(
            Quill::TaskExtensions::Then(ad->Show(), [first](Quill::AdResult r) mutable { first.TrySetResult(r); }));
        // Unscaled time is needed because the request has set the time scale to 0, where a
        // game-time timer would stand still. Whichever answers first wins; after a normal answer
        // TrySetResult returns false here and nothing is logged.
        Runtime::GameLoop::Current().timers().After(kWatchdogSeconds, Runtime::TimeKind::Unscaled, [first]() mutable {
            if (first.TrySetResult(Quill::AdResult::Failed)) {
                Runtime::Log::Error("AdsManager: the ad never answered; the request failed by the watchdog.");
            }
        });
    }
    co_return co_await answer;
}

Quill::Task<void> AdsManager::RunInterstitial(std::string category, std::function<void()> closed,
                                              std::function<void()> completed, std::int32_t level) {
    using Format = FirebaseManager::ad_format;
    // Declared before the pause guard, so on an early exit it is destroyed after it: the game
    // resumes first, and only then is a new request accepted.
    AtExit done([this] { _adShowing = false; });
    AtExit pause([this] { EndPause(); });
    // Stays Failed if the block below throws, so an exception is tracked as ad_error.
    Quill::AdResult result = Quill::AdResult::Failed;
    try {
        Track(category, FirebaseManager::ad_result::ad_start, Format::interstitial, 0);
        std::shared_ptr<Quill::IFullScreenAd> ad;
        if (_adsManager) {
            ad = _adsManager->InterstitialAd();
        }
        result = co_await Show(std::move(ad));
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("AdsManager: the interstitial failed: ") + e.what());
    }
    // The pause ends before the caller's actions, so they find the waiting popup hidden and may
    // pause the game again themselves.
    pause.Run();
    // Runs whatever the result was; the completed action below follows only a completed ad.
    RunSafely(closed, "closed");
    Track(category, ConvertAdResult(result), Format::interstitial, level);
    if (result == Quill::AdResult::Completed) {
        FirebaseManager::TrackConversionAd(Format::interstitial);
        RunSafely(completed, "completed");
    }
    // Last on purpose: an ad requested from inside one of the actions above is still refused.
    done.Run();
}

Quill::Task<void> AdsManager::RunVideoReward(std::string category, std::function<void()> reward,
                                             std::function<void()> error, std::int32_t level) {
    using Format = FirebaseManager::ad_format;
    AtExit done([this] { _adShowing = false; });
    AtExit pause([this] { EndPause(); });
    Quill::AdResult result = Quill::AdResult::Failed;
    try {
        Track(category, FirebaseManager::ad_result::ad_start, Format::rewarded, level);
        std::shared_ptr<Quill::IFullScreenAd> ad;
        if (_adsManager) {
            ad = _adsManager->RewardedAd();
        }
        result = co_await Show(std::move(ad));
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("AdsManager: the rewarded video failed: ") + e.what());
    }
    pause.Run();
    if (result == Quill::AdResult::Completed) {
        RunSafely(reward, "reward");
        FirebaseManager::TrackConversionAd(Format::rewarded);
    } else if (result != Quill::AdResult::Canceled) {
        if (UI::PopupConfirm* confirm = UI::PopupConfirm::GetInstance()) {
            // The lambda keeps its own copy of the action, since this coroutine may have finished
            // by the time the popup calls it.
            confirm->Show(kNoAdText, {}, {}, [error] { RunSafely(error, "error"); }, true);
        } else {
            RunSafely(error, "error");
        }
    }
    Track(category, ConvertAdResult(result), Format::rewarded, level);
    done.Run();
}

void AdsManager::EndPause() {
    // The guard can fire while the engine is being torn down, when no loop is left to resume.
    if (!Runtime::GameLoop::HasCurrent()) {
        return; // the engine is gone: nothing is paused any more
    }
    if (UI::PopupWaiting* waiting = UI::PopupWaiting::GetInstance()) {
        if (waiting->IsOpen()) {
            waiting->Hide();
        }
    }
    SafeResume();
}

// The game stays frozen while a popup is counted: 0 popups give scale 1, 2 popups give 0.
void AdsManager::SafeResume() { Runtime::Time::SetTimeScale(LevelManager::PopupCount() <= 0 ? 1.0F : 0.0F); }

void AdsManager::Track(const std::string& category, FirebaseManager::ad_result result,
                       FirebaseManager::ad_format format, std::int32_t level) {
    const auto known = CategoryNamed(category);
    if (!known) {
        // The name comes from the caller, so the log shows at most 40 characters of it.
        Runtime::Log::Warning("AdsManager: the ad category \"" + category.substr(0, 40) + "\" is unknown; not tracked.");
        return;
    }
    FirebaseManager::TrackAd(*known, std::string(FirebaseManager::Name(result)), format, level);
}

FirebaseManager::ad_result AdsManager::ConvertAdResult(Quill::AdResult adResult) {
    using R = FirebaseManager::ad_result;
    // There is no default branch: the three causes without an analytics value of their own share
    // ad_error, and a number outside the enum reaches the throw.
    switch (adResult) {
    case Quill::AdResult::Failed:
    case Quill::AdResult::NotConfigured:
    case Quill::AdResult::Capped:
        return R::ad_error;
    case Quill::AdResult::Canceled:
        return R::ad_cancel;
    case Quill::AdResult::Completed:
        return R::ad_done;
    case Quill::AdResult::NotInitialized:
        return R::ad_not_initialized;
    case Quill::AdResult::NoInternet:
        return R::ad_no_internet;
    case Quill::AdResult::NotLoaded:
        return R::ad_not_loaded;
    }
    throw std::out_of_range("adResult");
}

} // namespace Karvo::Manager
