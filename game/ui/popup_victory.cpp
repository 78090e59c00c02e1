#include "game/ui/popup_victory.h"

#include <algorithm>

#include "game/manager/data_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"

namespace Karvo::UI {

using Manager::LevelManager;

void PopupVictory::OnShown() {
    if (LevelManager::currentMode == LevelManager::GameMode::Vesus) {
        compltedMap = LevelManager::currentMap;
        mgAd->ShowInterstitial("scene_vesus", {}, {}, 0);
        return;
    }
    if (!levelManager) {
        return;
    }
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
    Claim(kReward);
    Hide();
}

void PopupVictory::OnBtnRewardedPressed() {
    PlaySoundTap();
    const Runtime::Ref<PopupVictory> self(this);
    mgAd->ShowVideoReward(
        "dialog_victory",
        [self] {
            if (PopupVictory* popup = self.get()) {
                popup->Claim(kRewardedReward);
                popup->Hide();
            }
        },
        {}, completedLevel);
}

} // namespace Karvo::UI
