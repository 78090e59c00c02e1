#pragma once
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/input/input_action.h"
#include "runtime/physics/physics_layers.h"

namespace Runtime {
class GameObject;
class Joint2D;
struct Collision2D;
} // namespace Runtime

namespace RagdollCreatures {

class RagdollLimb;

/// Grabbing with a limb: while isGrabbing, a contact of the limb joins it to what it touched
/// (a hinge, a weld or a spring, by grabMode) — to the other body, or to the world where the
/// other has none — and a grabbed body pulls the limb down three times as hard. Every frame
/// while not grabbing the joint goes and the limb gets back the gravity scale a grab saved.
/// On a limb's object (needs a RagdollLimb). Main thread only.
class Grab : public Runtime::Component {
public:
    enum class GrabMode { Hinge = 0, Fixed = 1, Spring = 2 };

    /// Gravity scale of a limb holding a body.
    static constexpr float kHoldingGravityScale = 3.0F;

    GrabMode grabMode = GrabMode::Hinge;
    /// Hinge mode: where the hinge pins, this object's local (x, y) when set (the limb's origin
    /// otherwise); the other side is pinned at the same spot.
    Runtime::Ref<Runtime::GameObject> grabPoint;
    /// Spring mode: Hz.
    float springfrequency = 1.0F;
    /// Layers of the limb's own collider on which contacts grab.
    int grabLayer = Runtime::PhysicsLayers::kAllLayers;
    /// The own limb, found at start.
    Runtime::Ref<RagdollLimb> limb;
    /// Held down: contacts grab.
    bool isGrabbing = false;
    /// The joint of the current grab.
    Runtime::Ref<Runtime::Joint2D> joint;
    /// The limb body's gravity scale before a grab of a body.
    float originalMass = 0.0F;

    /// true when the action starts, false when it is cancelled; other phases leave it.
    void OnGrab(const Runtime::InputAction::CallbackContext& context);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLimbContact(const Runtime::Collision2D& contact);
    /// Removes the joint and gives the limb back the gravity scale a grab saved.
    void Release();

    // originalMass holds a value saved by a grab that has not been given back yet. Without
    // it a limb that never grabbed would be set to 0 gravity every frame.
    bool _gravitySaved = false;
    int _listener = 0;
};

} // namespace RagdollCreatures
