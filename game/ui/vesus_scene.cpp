/*
 * Drives the versus set-up screen on top of SelectionScreen. The choices live in the level
 * manager's data: Start copies map and weapons from there, and the toggle and map handlers write
 * back. The Show methods only draw the current state, so they run after it has changed. Play turns
 * the saved data into a match and loads the scene that comes out.
 */
#include "game/ui/vesus_scene.h"

#include <string>

#include "game/manager/audio_manager.h"
#include "game/manager/level_manager.h"
#include "game/ui/match_selection.h"
#include "game/ui/popup_base.h"
#include "game/ui/scene_loader.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

void VesusScene::Start() {
    SelectionScreen::Start();
    // Without a level manager the members keep their zero defaults, so the screen still draws with
    // map 0 and weapon 0.
    if (levelManager) {
        mapChoose = levelManager->data.map;
        weapons = {levelManager->data.playerWeapon, levelManager->data.enemyWeapon};
    }
    ShowMap();
    ShowOpponent();
    ApplyPlayerWeapon(weapons[0]);
    ApplyEnemyWeapon(weapons[1]);
    PopupBase<>::PreloadPopups();
}

std::string VesusScene::HealthBarText(bool on) const { return std::string("Health Bar: ") + (on ? "ON" : "OFF"); }

void VesusScene::ShowOpponent() {
    const bool second = levelManager && levelManager->data.player2;
    if (Runtime::Text* text = player2.get()) {
        text->text = second ? "PLAYER 2" : "CPU";
    }
    // The visible button offers the other kind.
    if (Runtime::GameObject* button = btn2P.get()) {
        button->SetActive(!second);
    }
    if (Runtime::GameObject* button = btnCPU.get()) {
        button->SetActive(second);
    }
}

void VesusScene::OnTogglePlayer2(int option) {
    PlaySound(Manager::AudioManager::Tap);
    Track(option != 0 ? "button_cpu" : "button_player2");
    if (levelManager) {
        levelManager->data.player2 = option == 0;
    }
    // Reads the flag back from the level manager, so it must follow the write; without a manager
    // the label stays at CPU.
    ShowOpponent();
}

void VesusScene::StepMap(std::int32_t delta) {
    PlaySound(Manager::AudioManager::Tap);
    Track("button_left_select_map");
    // Wraps at both ends: with six pictures, a left step from 0 gives 5 and a right step from 5
    // gives 0.
    mapChoose = WeaponList::Step(mapChoose, delta, static_cast<std::int32_t>(imgMaps.size()));
    ShowMap();
    if (levelManager) {
        levelManager->data.map = mapChoose;
    }
}

void VesusScene::ShowMap() {
    for (std::size_t i = 0; i < imgMaps.size(); ++i) {
        if (Runtime::GameObject* picture = imgMaps[i].get()) {
            picture->SetActive(static_cast<std::int32_t>(i) == mapChoose);
        }
    }
}

void VesusScene::Play() {
    if (!levelManager) {
        Runtime::Log::Error("Cannot start the duel: the level manager is not registered");
        return;
    }
    SceneLoader::Load(SelectMatch(*levelManager, SavedChoice(*levelManager, false)));
}

} // namespace Karvo::UI
