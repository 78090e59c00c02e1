/*
 * Records a win when the popup is shown and pays the coins when a button is pressed. OnShown
 * branches on the game mode: versus only notes the map, while the campaign notes the level and
 * moves the saved one on. Both buttons pay through Claim and then hide the popup, the plain one at
 * once and the video one from its reward callback.
 */
#include "game/ui/popup_victory.h"

#include <algorithm>

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"

namespace Karvo::UI {

using Manager::FirebaseManager;
using Manager::LevelManager;

void PopupVictory::OnShown() {
    // Returning here keeps a versus win from touching the campaign level.
    if (LevelManager::currentMode == LevelManager::GameMode::Vesus) {
        compltedMap = LevelManager::currentMap;
        mgAd->ShowInterstitial("scene_vesus", {}, {}, 0);
        return;
    }
    if (!levelManager) {
        return;
    }
    // Copied before the saved level moves on, so the ad and the analytics refer to the level just
    // won: after winning level 7, completedLevel is 7 and the saved level is 8. At MaxLevel the
    // saved level stays where it is.
    completedLevel = levelManager->data.level;
    mgAd->ShowInterstitial("scene_campaign", {}, {}, completedLevel);
    // Unlocked as the popup opens, whatever is pressed later, and saved now: a crash must not
    // take the win back.
    levelManager->data.level = std::min(levelManager->data.level + 1, LevelManager::MaxLevel);
    levelManager->Save();
}

void PopupVictory::Claim(std::int32_t coins) {
    PlaySoundTap();
    if (dataManager) {
        dataManager->AddCoin(coins);
    }
}

void PopupVictory::OnButtonClaimPressed() {
    PlaySoundTap();
    const std::int32_t level = completedLevel;
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_victory, "button_claim", level);
    Claim(kReward);
    Hide();
    FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_victory, FirebaseManager::sink_type::sink_free,
                                           1, FirebaseManager::source_type::source_coins, kReward, "complete_level", level);
}

void PopupVictory::OnBtnRewardedPressed() {
    PlaySoundTap();
    const std::int32_t level = completedLevel;
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_victory, "button_ads_x5", level);
    const Runtime::Ref<PopupVictory> self(this);
    // The popup stays open while the video runs and hides only when the reward arrives; without a
    // reward the plain claim can still be pressed. `level` is captured by value, so the reward is
    // tracked under the same level as the click.
    mgAd->ShowVideoReward(
        "dialog_victory",
        [self, level] {
            if (PopupVictory* popup = self.get()) {
                popup->Claim(kRewardedReward);
                popup->Hide();
                FirebaseManager::TrackSoftCurrencyPair(
                    FirebaseManager::category::dialog_victory, FirebaseManager::sink_type::sink_rewarded_ad, 1,
                    FirebaseManager::source_type::source_coins, kRewardedReward, "complete_level_x5_hard_currency_by_ads",
                    level);
            }
        },
        {}, level);
}

} // namespace Karvo::UI
