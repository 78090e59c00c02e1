/*
 * Runs a duel between the player and one opponent, either a second player's fighter (enemy) or the
 * computer's (cpu). Both opponents exist in the scene and the level data's player2 flag picks one
 * through Opponent(), so the flag has to stay the same for the whole match. Initialized arms the
 * fighters and loads the map, Start shows the chosen opponent and points the camera rig at the
 * pair, and the first death reports the result.
 */
#include "game/match/level_view_vesus.h"

#include <algorithm>

#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/manager/level_manager.h"
#include "game/match/map_view.h"
#include "game/ui/joystick.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/io/resources.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"

using Karvo::Manager::LevelManager;

void LevelViewVesus::Initialized(const std::vector<Joystick*>& controllers, SceneCallback callback) {
    // The death handlers hold this Ref and check it, so a death after the view is gone reports
    // nothing.
    const Runtime::Ref<LevelViewVesus> self(this);
    Joystick* left = !controllers.empty() ? controllers[0] : nullptr;
    Joystick* right = controllers.size() > 1 ? controllers[1] : nullptr;

    player->SetMatchRules(Engine::Entities::MatchRules::Versus());
    player->SetJoyStick(left);
    player->SetWeapon(LevelManager::weapon, 0.0F);
    player->OnDie = [self] {
        if (LevelViewVesus* view = self.get()) {
            view->ReportCompleted(false);
        }
    };
    cpu->SetPlayer(player.get());

    Ragdoll* opponent = Opponent();
    if (levelManager->data.player2) {
        enemy->SetJoyStick(right);
    } else if (right != nullptr) {
        // Against the computer nobody uses the second joystick, so it is hidden.
        right->gameObject().SetActive(false);
    }
    opponent->SetMatchRules(Engine::Entities::MatchRules::Versus());
    // The weapon drawn when the match was selected, so the match and its analytics agree.
    opponent->SetWeapon(LevelManager::enemy_weapon, 0.0F);
    opponent->OnDie = [self] {
        // The opponent's death is a win for the player; the player's own death above reports a
        // loss.
        if (LevelViewVesus* view = self.get()) {
            view->ReportCompleted(true);
        }
    };

    LoadMap();
    // Set last, after LoadMap, which may throw; until then ReportCompleted finds no callback and
    // does nothing.
    sceneCallback = std::move(callback);
}

void LevelViewVesus::LoadMap() {
    std::string path = MapView::TemplatePath(LevelManager::currentMap);
    if (!Runtime::Resources::HasTemplate(path)) {
        // The versus screen only offers maps 1 to MaxMapVesus; anything else plays the first.
        Runtime::Log::Error("No versus map " + std::to_string(LevelManager::currentMap) + " (" + path +
                            "): playing map 1");
        // The shared map number is corrected as well as the path, so later readers of currentMap
        // see the map really played.
        LevelManager::currentMap = 1;
        path = MapView::TemplatePath(1);
    }
    Runtime::GameObject* container = mapContainer.get();
    Runtime::GameObject& map = Runtime::Resources::Instantiate(path, container != nullptr ? &container->transform() : nullptr);
    mapView = map.GetComponent<MapView>();
    if (!mapView) {
        throw Runtime::Error("The map template " + path + " holds no MapView");
    }
    player->transform().SetPosition(mapView->Location1()->position());
    enemy->transform().SetPosition(mapView->Location2()->position());
    // Both opponents take the second start point, since just one of them will be active.
    cpu->transform().SetPosition(mapView->Location2()->position());
    Runtime::Transform* bottom = mapView->BottomLocation();
    // The loop dereferences all three fighters, so the template has to supply both opponents even
    // though one stays unused.
    for (Ragdoll* fighter : {player.get(), enemy.get(), cpu.get()}) {
        auto* controller = fighter->GetComponent<Karvo::Controller::RagdollController>();
        if (controller != nullptr && bottom != nullptr) {
            controller->SetBottomLocation(&bottom->gameObject());
        }
        if (controller != nullptr && mapView->LeftBottom() != nullptr && mapView->RightTop() != nullptr) {
            controller->SetMapCentre((mapView->LeftBottom()->position() + mapView->RightTop()->position()) * 0.5F);
        }
    }
}

void LevelViewVesus::Start() {
    const bool player2 = levelManager->data.player2;
    // Exactly one of the two opponents is left active, matching the one Opponent() returns.
    enemy->gameObject().SetActive(player2);
    cpu->gameObject().SetActive(!player2);

    Runtime::Camera* camera = Runtime::Camera::main();
    auto* rig = camera != nullptr ? camera->GetComponent<Runtime::CameraRig2D>() : nullptr;
    if (rig == nullptr) {
        Runtime::Log::Warning("The versus scene's camera has no camera rig: the view will not follow the fighters");
        return;
    }
    rig->SetTarget(1, player->Location());
    rig->SetTarget(2, Opponent()->Location());
    // The duel is framed inside the map's rectangle, and the first frame starts on it. The rig's
    // look offset may show ground below the rectangle, under the pads.
    if (mapView && mapView->LeftBottom() != nullptr && mapView->RightTop() != nullptr) {
        // Only a downward look offset lowers the limit, scaled by the larger of the two sizes.
        // With lookOffset.y = -0.5 and sizes 4 and 8, the bottom edge drops by 4; a positive
        // offset gives 0 and leaves it alone.
        const Runtime::Vector2 below{0.0F, std::min(rig->lookOffset.y, 0.0F) * std::max(rig->minSize, rig->maxSize)};
        rig->limits = Runtime::Bounds::FromMinMax(mapView->LeftBottom()->position() + below, mapView->RightTop()->position());
    }
    // Comes after the targets and limits are set, so the rig snaps to its final framing.
    rig->Snap();
}

// The base class requires this method, but there is no work per frame here: the rig received its
// targets in Start.
void LevelViewVesus::Step(float /*delta*/) {}

Ragdoll* LevelViewVesus::Opponent() const { return levelManager->data.player2 ? enemy.get() : cpu.get(); }

std::vector<Ragdoll*> LevelViewVesus::Opponents() const {
    Ragdoll* opponent = Opponent();
    if (opponent != nullptr && opponent->IsAlive()) {
        return {opponent};
    }
    // Once the opponent is dead the list is empty.
    return {};
}
