#pragma once
#include <cstdint>
#include <vector>

#include "game/ui/selection_screen.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Karvo::UI {

/// Controller of the "VesusScene" screen: both fighters' weapons, the map (picture 0 draws one
/// of the five), CPU or a second player, the health-bar switch and Go into "LevelSceneVesus".
/// Main thread only.
class VesusScene : public SelectionScreen {
public:
    static constexpr const char* kSceneName = "VesusScene";

    // Scene data.
    /// One picture per map choice, the random-map picture first; exactly one is shown.
    std::vector<Runtime::Ref<Runtime::GameObject>> imgMaps;
    Runtime::Ref<Runtime::Text> player2;
    Runtime::Ref<Runtime::GameObject> btn2P;
    Runtime::Ref<Runtime::GameObject> btnCPU;
    std::int32_t mapChoose = 0;

    /// `option` non-zero picks the CPU, 0 a second player.
    void OnTogglePlayer2(int option);
    void OnSelectMapLeftClick() { StepMap(-1); }
    void OnSelectMapRightClick() { StepMap(1); }

protected:
    void Start() override;
    Manager::FirebaseManager::category Category() const override {
        return Manager::FirebaseManager::category::scene_vesus;
    }
    std::string HealthBarText(bool on) const override;
    void Play() override;

private:
    void StepMap(std::int32_t delta);
    void ShowMap();
    void ShowOpponent();
};

} // namespace Karvo::UI
