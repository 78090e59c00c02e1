#include "game/ui/start_menu.h"

#include "game/manager/audio_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/ui/match_selection.h"
#include "game/ui/popup_base.h"
#include "game/ui/scene_loader.h"
#include "runtime/core/log.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Manager::AudioManager;
using Manager::LevelManager;

namespace {

/// The saved choices as the next match.
MatchChoice SavedChoice(const LevelManager& levels, bool campaign) {
    MatchChoice choice;
    choice.campaign = campaign;
    choice.level = levels.data.level;
    choice.map = levels.data.map;
    choice.weapon = levels.data.playerWeapon;
    choice.enemyWeapon = levels.data.enemyWeapon;
    choice.player2 = levels.data.player2;
    return choice;
}

void Play(bool campaign) {
    if (!Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        Runtime::Log::Error("Cannot start a match: the level manager is not registered");
        return;
    }
    LevelManager& levels = *Manager::ServiceLocator::GetService<LevelManager>();
    SceneLoader::Load(SelectMatch(levels, SavedChoice(levels, campaign)));
}

} // namespace

void StartMenu::Awake() { audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>(); }

void StartMenu::Start() {
    if (audioManager) {
        audioManager->PlayMusic(AudioManager::MenuScene);
    }
    PopupBase<>::PreloadPopups();
}

void StartMenu::OnCampaignClicked() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::scene_home, "button_campaign", 0);
    Play(true);
}

void StartMenu::OnVesusClicked() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::scene_home, "button_vesus", 0);
    Play(false);
}

void StartMenu::PlaySoundTap() {
    if (audioManager) {
        audioManager->PlaySound(AudioManager::Tap);
    }
}

} // namespace Karvo::UI
