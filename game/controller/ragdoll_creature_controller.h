#pragma once
#include "game/controller/locomotion_tuning.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace RagdollCreatures {

class RagdollCreature;

/// The ragdoll kit's simpler controller, steered by the keyboard (arrows or WASD) when a display
/// gives input, or by whoever writes `moveVector`. Every step it pulls the centre toward
/// moveVector.x × speed with no dead zone, and jumps while grounded at most every jumpDelay
/// seconds. No fall-out test, hip switching, sit pose, death handling or fire. Main thread only.
class RagdollCreatureController : public Runtime::Component, public Karvo::Controller::LocomotionTuning {
public:
    /// The body on this object (found at creation when not set).
    Runtime::Ref<RagdollCreature> creature;
    /// Steering input, ±1 per axis.
    Runtime::Vector2 moveVector{};
    /// Read the keyboard into moveVector every frame (off: the vector is written by code).
    bool readKeyboard = true;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadKeyboard();
};

} // namespace RagdollCreatures
