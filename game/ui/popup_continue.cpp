/*
 * Counts down while the popup is open and ends in a revive or in the game-over popup. OnShown
 * resets the count, and Update advances it together with the bar. The ad and coin buttons are two
 * ways to pay that meet in ReviveAndClose.
 */
#include "game/ui/popup_continue.h"

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/match_tracking.h"
#include "game/ui/popup_game_over.h"
#include "runtime/core/time.h"
#include "runtime/ui/rect_transform.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;
using Manager::FirebaseManager;

void PopupContinue::OnShown() {
    SetBar(0.0F);
    _duration = 0.0F;
}

void PopupContinue::SetBar(float fraction) {
    if (Runtime::RectTransform* bar = _slider.get()) {
        bar->sizeDelta.x = fraction * kBarWidth;
    }
}

void PopupContinue::Update() {
    // The first test also keeps the expiry below from running twice: _duration stays at or past
    // the limit until OnShown resets it. A count other than 1 means this popup is not the only one
    // open.
    if (_duration >= _reviveDuration || Manager::LevelManager::PopupCount() != 1 || mgAd->AdShowing()) {
        return;
    }
    // An open popup holds the time scale at 0, so scaled time would never advance the count.
    _duration += Runtime::Time::unscaledDeltaTime();
    if (_duration < _reviveDuration) {
        // With the default 10 seconds, 2.5 counted gives 0.25, a bar 183.5 units wide.
        SetBar(_duration / _reviveDuration);
        return;
    }
    SetBar(1.0F);
    if (PopupGameOver* over = PopupGameOver::GetInstance()) {
        over->Show({}); // closes this one
    } else {
        Hide(); // the match must still end
    }
}

void PopupContinue::OnBtnContinueByAdPressed() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_revive, "button_revive_by_ads", 0);
    // The reward may arrive after this popup is gone; the ref then yields null and nothing is
    // revived or tracked.
    const Runtime::Ref<PopupContinue> self(this);
    mgAd->ShowVideoReward(
        "dialog_revive",
        [self] {
            if (PopupContinue* popup = self.get()) {
                popup->ReviveAndClose();
                FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_revive,
                                                       FirebaseManager::sink_type::sink_rewarded_ad, 1,
                                                       FirebaseManager::source_type::source_revive, 1, "revive_by_ads", 0);
            }
        },
        {}, 0);
}

void PopupContinue::OnBtnContinueByCoinPressed() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_revive, "button_revive_by_coins", 0);
    // The revive depends on SpendCoin succeeding; on failure, or without a data manager, the
    // question opens on top and the countdown waits.
    if (dataManager && dataManager->SpendCoin(kReviveCost)) {
        if (mgEvent) {
            mgEvent->DispatcherListener(MyEventID::UpdateCoin);
        }
        FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_revive, FirebaseManager::sink_type::sink_coins,
                                               kReviveCost, FirebaseManager::source_type::source_revive, 1,
                                               "revive_by_hard_currency", 0);
        ReviveAndClose();
        return;
    }
    PopupConfirm::ShowOutOfCoin(mgEvent);
}

void PopupContinue::ReviveAndClose() {
    if (mgEvent) {
        // Sent before Hide, since closing the last popup resumes game time.
        mgEvent->DispatcherListener(MyEventID::Revive);
    }
    if (levelManager) {
        MatchTracking::Revived(*levelManager);
    }
    Hide();
}

} // namespace Karvo::UI
