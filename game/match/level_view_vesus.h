#pragma once
#include <string>
#include <vector>

#include "game/match/level_view_base.h"
#include "runtime/core/ref.h"

class MapView;

namespace Runtime {
class GameObject;
} // namespace Runtime

/// A versus duel on the chosen map: the player's fighter against the CPU or against a second
/// player's fighter on the right joystick; the first to die decides. Main thread only.
class LevelViewVesus : public LevelViewBase {
public:
    // Template data.
    Runtime::Ref<Runtime::GameObject> mapContainer;
    Runtime::Ref<Ragdoll> player;
    /// The opponent steered by a second player.
    Runtime::Ref<Ragdoll> enemy;
    /// The opponent steered by the game.
    Runtime::Ref<Ragdoll> cpu;

    Runtime::Ref<MapView> mapView;

    void Initialized(const std::vector<Joystick*>& controllers, SceneCallback callback) override;
    /// Points the scene's camera rig at the two fighters and switches the unused opponent off.
    void Start() override;
    /// Nothing: the camera rig follows its targets by itself.
    void Step(float delta) override;

    Ragdoll* Player() const override { return player.get(); }
    std::vector<Ragdoll*> Opponents() const override;

private:
    void LoadMap();
    /// The opponent of this match: the second player's fighter or the CPU.
    Ragdoll* Opponent() const;
};
