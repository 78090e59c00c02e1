/*
 * Drives a campaign match through the game's event bus and the base controller. A win goes to the
 * victory popup and on to the campaign screen; a defeat first opens the continue popup. From then
 * on _awaitingRevive marks the defeat as open, and whichever of Revive and OnContinueClosed runs
 * first clears it, so the other can no longer settle the same defeat.
 */
#include "game/ui/level_scene_campaign.h"

#include <string>

#include "game/match/event_manager.h"
#include "game/match/level_view_campaign.h"
#include "game/ui/joystick.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_shop.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/log.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;

void LevelSceneCampaign::LoadCampaignScreen() {
    LoadSceneOrHome(kSelectionScene, [] {
        if (PopupShopBooster* shop = PopupShopBooster::GetInstance()) {
            shop->EnableButtonsLevel(false);
            shop->EnableButtonClose(true);
            shop->Show({});
        }
    });
}

void LevelSceneCampaign::Start() {
    if (auto events = Events()) {
        events->AddListener(MyEventID::Replay, *this, &LevelSceneCampaign::OnReplay);
        events->AddListener(MyEventID::GoHome, *this, &LevelSceneCampaign::OnGoHome);
        events->AddListener(MyEventID::Revive, *this, &LevelSceneCampaign::Revive);
        events->AddListener(MyEventID::ShowShop, *this, &LevelSceneCampaign::OnShowShop);
    }
    // The base start creates the level, so the listeners are added first and miss nothing raised
    // while it loads.
    LevelSceneBase::Start();
}

void LevelSceneCampaign::OnDestroy() {
    LevelSceneBase::OnDestroy();
    if (auto events = Events()) {
        // A removal names the same event, object and method as its AddListener in Start; a
        // listener added there needs its line here too.
        events->RemoveListener(MyEventID::Replay, *this, &LevelSceneCampaign::OnReplay);
        events->RemoveListener(MyEventID::GoHome, *this, &LevelSceneCampaign::OnGoHome);
        events->RemoveListener(MyEventID::Revive, *this, &LevelSceneCampaign::Revive);
        events->RemoveListener(MyEventID::ShowShop, *this, &LevelSceneCampaign::OnShowShop);
    }
}

void LevelSceneCampaign::LoadLevel() { CreateLevelView(kLevelPath, {joystick.get()}); }

std::string LevelSceneCampaign::CounterText(int num) {
    if (num == -1) {
        return "0";
    }
    if (num == 0) {
        return "Boss";
    }
    return std::to_string(num);
}

void LevelSceneCampaign::OnUpdateNumEnemies(int num) {
    if (Runtime::Text* text = numEnemies.get()) {
        text->text = CounterText(num);
    }
}

void LevelSceneCampaign::OnLevelCompleted(bool isWin) {
    if (isWin) {
        // LoadCampaignScreen is static, so the popup's callback holds no pointer to this
        // controller.
        ShowVictory(&LevelSceneCampaign::LoadCampaignScreen);
        return;
    }
    PopupContinue* revive = PopupContinue::GetInstance();
    // With no popup to offer a revive, the defeat is final at once.
    if (revive == nullptr) {
        ShowGameOver();
        return;
    }
    // Set before Show, so that the closing callback finds it however soon it runs.
    _awaitingRevive = true;
    // Holds a Ref instead of a bare this and tests it when the popup closes; if the controller is
    // gone, nothing happens.
    revive->Show([self = Runtime::Ref<LevelSceneCampaign>(this)] {
        if (LevelSceneCampaign* scene = self.get()) {
            scene->OnContinueClosed();
        }
    });
}

void LevelSceneCampaign::OnContinueClosed() {
    if (_awaitingRevive) {
        _awaitingRevive = false;
        ReportResult(Outcome::Lost);
    }
}

void LevelSceneCampaign::Revive() {
    auto* view = dynamic_cast<LevelViewCampaign*>(levelView.get());
    // The cast also gives null when there is no level view yet.
    if (view == nullptr || !_awaitingRevive) {
        Runtime::Log::Error("Revive: there is no fallen player to revive");
        return;
    }
    // Cleared first, so the popup's closing does not report a loss for a revived player.
    _awaitingRevive = false;
    // ContinueMatch may end the match at once on a waiting win, so the fighter is put back before
    // it.
    view->PlayerRevive();
    ContinueMatch();
}

void LevelSceneCampaign::OnReplay() { LoadCampaignScreen(); }

void LevelSceneCampaign::OnGoHome() { SceneLoader::Load(StartMenu::kSceneName); }

void LevelSceneCampaign::OnShowShop() {
    if (PopupShop* shop = PopupShop::GetInstance()) {
        shop->Show({});
    }
}

std::int32_t LevelSceneCampaign::MatchNumber() const {
    const auto* view = dynamic_cast<const LevelViewCampaign*>(levelView.get());
    return view != nullptr ? view->level : 0;
}

} // namespace Karvo::UI
