#pragma once
#include "game/controller/force_rotate.h"

namespace Runtime {
class Rigidbody2D;
}

namespace Karvo::Controller {

/// The spear's skill: the motion of ForceRotate, but swung one way at `kSwingSpeed` for a second
/// and then back the other way for a second (the template's maximum motor torque).
/// Main thread only.
class ForceRotateUpDown : public ForceRotate {
public:
    static constexpr float kSwingSpeed = 10000.0F;
    static constexpr float kSwingSeconds = 1.0F;

    /// The weapon's body, found at creation.
    Runtime::Ref<Runtime::Rigidbody2D> MyRigidbody;

    void Awake() override;
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

private:
    void SwingDown();
};

} // namespace Karvo::Controller
