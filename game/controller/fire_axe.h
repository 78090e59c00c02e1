#pragma once
#include <memory>
#include <string>

#include "game/controller/weapon_skill.h"
#include "game/controller/whoosh_timer.h"
#include "runtime/core/ref.h"

namespace Quill {
class IAudioManager;
}
namespace Runtime {
class GameObject;
}
namespace Engine::Entities {
class Flyer;
}

namespace Karvo::Controller {

/// The axe's skill: throws a spinning copy of the held axe `kThrowDistance` units out over a
/// second and flies it back to the hand in half a second, hiding the held axe meanwhile. The end
/// of a throw runs on this component's own sequence, so the held axe always comes back and the
/// skill always recharges, even when the thrown copy was already gone. Main thread only.
class FireAxe : public WeaponSkill {
public:
    static constexpr float kSpawnDistance = 4.0F;
    static constexpr float kThrowDistance = 20.0F;
    static constexpr float kThrowSeconds = 1.0F;
    static constexpr float kReturnSeconds = 0.5F;
    static constexpr float kWhooshInterval = 0.5F;

    /// The held axe's drawing: hidden during a throw; its pose is where the throw starts and ends.
    Runtime::Ref<Runtime::GameObject> axe;
    /// The held axe's trail, hidden during a throw; may be empty.
    Runtime::Ref<Runtime::GameObject> trail;
    /// Template path of the thrown axe (carries a Flyer).
    std::string axePrefab;
    /// A throw is under way.
    bool isRotating = false;
    WhooshTimer whoosh;
    /// Resolved at creation; null means no sounds.
    std::shared_ptr<Quill::IAudioManager> audioManager;

    /// The axe in flight, while there is one.
    Engine::Entities::Flyer* Thrown() const { return _thrown.get(); }

    void Awake() override;
    void Update() override;
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

private:
    /// The flight out is over: back to where the held axe is now.
    void Return();
    void EndThrow();
    void ShowHeld(bool shown);

    Runtime::Ref<Engine::Entities::Flyer> _thrown;
};

} // namespace Karvo::Controller
