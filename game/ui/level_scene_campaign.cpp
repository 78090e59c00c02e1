#include "game/ui/level_scene_campaign.h"

#include <string>

#include "game/match/event_manager.h"
#include "game/match/level_view_campaign.h"
#include "game/ui/joystick.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/log.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Engine::Manager::MyEventID;

void LevelSceneCampaign::LoadCampaignScreen() {
    SceneLoader::Load(kSelectionScene, [] {
        Runtime::Log::Warning("The booster shop popup (PopupShopBooster) is not in this build");
    });
}

void LevelSceneCampaign::Start() {
    if (auto events = Events()) {
        events->AddListener(MyEventID::Replay, *this, &LevelSceneCampaign::OnReplay);
        events->AddListener(MyEventID::GoHome, *this, &LevelSceneCampaign::OnGoHome);
        events->AddListener(MyEventID::Revive, *this, &LevelSceneCampaign::Revive);
        events->AddListener(MyEventID::ShowShop, *this, &LevelSceneCampaign::OnShowShop);
    }
    LevelSceneBase::Start();
}

void LevelSceneCampaign::OnDestroy() {
    LevelSceneBase::OnDestroy();
    if (auto events = Events()) {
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
    // The continue popup (lost) and the victory popup (won, then the campaign screen) take over here.
    ShowResult(isWin ? Outcome::Won : Outcome::Lost);
}

void LevelSceneCampaign::Revive() {
    auto* view = dynamic_cast<LevelViewCampaign*>(levelView.get());
    if (view == nullptr) {
        Runtime::Log::Error("Revive: the campaign scene has no campaign level view");
        return;
    }
    HideResult();
    view->PlayerRevive();
}

void LevelSceneCampaign::OnReplay() { LoadCampaignScreen(); }

void LevelSceneCampaign::OnGoHome() { SceneLoader::Load(StartMenu::kSceneName); }

void LevelSceneCampaign::OnShowShop() {
    Runtime::Log::Warning("The coin shop popup (PopupShop) is not in this build");
}

std::int32_t LevelSceneCampaign::MatchNumber() const {
    const auto* view = dynamic_cast<const LevelViewCampaign*>(levelView.get());
    return view != nullptr ? view->level : 0;
}

} // namespace Karvo::UI
