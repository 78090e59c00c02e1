/*
 * Draws the sound and music switches and the version, and handles closing and going home. The
 * audio manager owns the switch state: a press flips it there, then both toggles are redrawn from
 * it. The opener sets _showInterstitial, and OnBtnHomePressed uses it up to decide on both the
 * interstitial and the quit report.
 */
#include "game/ui/popup_setting.h"

#include "game/entities/weapon.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/text.h"
#include "runtime/ui/toggle.h"
#include "services/i_audio_manager.h"
#include "services/platform.h"

namespace Karvo::UI {

using Manager::FirebaseManager;
using Manager::LevelManager;

void PopupSetting::EnableButtons(bool enable) {
    if (Runtime::GameObject* group = buttons.get()) {
        group->SetActive(enable);
    }
}

void PopupSetting::OnShown() {
    DrawSwitches();
    if (Runtime::Text* text = versionText.get()) {
        // A version name of 1.2 with code 34 reads "Version: 1.2.34".
        text->text = "Version: " + Quill::Platform::GetVersionName() + "." + Quill::Platform::GetVersionCode();
    }
}

void PopupSetting::DrawSwitches() {
    // Without an audio manager the toggles keep the state they last had.
    if (!audioManager) {
        return;
    }
    if (Runtime::Toggle* sound = toggleSound.get()) {
        sound->Set(audioManager->IsSoundEnabled());
    }
    if (Runtime::Toggle* music = toggleMusic.get()) {
        music->Set(audioManager->IsMusicEnabled());
    }
}

void PopupSetting::OnSoundToglePressed() {
    if (audioManager) {
        // Negates the manager's value and not the toggle's, so the two cannot drift apart; the
        // redraw shows what the manager then reports.
        audioManager->SetSoundEnabled(!audioManager->IsSoundEnabled());
    }
    DrawSwitches();
}

void PopupSetting::OnMusicToglePresssed() {
    if (audioManager) {
        audioManager->SetMusicEnabled(!audioManager->IsMusicEnabled());
    }
    DrawSwitches();
}

void PopupSetting::OnBtnContinuePressed() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_settings, "button_continue", 0);
    Hide();
}

void PopupSetting::OnButtonClose() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_settings, "button_close", 0);
    Hide();
}

void PopupSetting::OnBtnHomePressed() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_settings, "button_home", 0);
    Hide();
    // Only a match sets the flag: the quit report belongs to that match alone.
    const bool fromMatch = _showInterstitial;
    if (_showInterstitial) {
        // Cleared so that a later press, without the flag being set again, shows no interstitial
        // and reports no quit; fromMatch keeps the old value for the report below.
        _showInterstitial = false;
        mgAd->ShowInterstitial("dialog_settings", {}, {}, 0);
    }
    if (mgEvent) {
        mgEvent->DispatcherListener(Engine::Manager::MyEventID::GoHome);
    }
    // The report reads the mode, map, level and weapons only now, after GoHome was dispatched, so
    // a listener that changes them at once would change what is reported.
    if (fromMatch) {
        ReportQuit();
    }
}

void PopupSetting::ReportQuit() {
    using Engine::Entities::Weapon;
    using category = FirebaseManager::category;
    using level_result = FirebaseManager::level_result;
    // This mode is reported by map with the weapons of both sides, campaign by level number with
    // one weapon. Without a level manager the match counts as vesus_cpu, or as level 0 in
    // campaign.
    if (LevelManager::currentMode == LevelManager::GameMode::Vesus) {
        const bool second = levelManager && levelManager->data.player2;
        FirebaseManager::TrackPlayVesus(category::dialog_settings, LevelManager::currentMap, level_result::level_quit,
                                        LevelManager::weaponType, Weapon::GetTrackName(LevelManager::weapon),
                                        LevelManager::enemy_weaponType, Weapon::GetTrackName(LevelManager::enemy_weapon),
                                        second ? FirebaseManager::game_mode::vesus_2p
                                               : FirebaseManager::game_mode::vesus_cpu);
        return;
    }
    FirebaseManager::TrackPlay(category::dialog_settings, levelManager ? levelManager->data.level : 0,
                               level_result::level_quit, LevelManager::weaponType,
                               Weapon::GetTrackName(LevelManager::weapon), FirebaseManager::game_mode::campaign);
}

} // namespace Karvo::UI
