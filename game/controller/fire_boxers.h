#pragma once
#include <string>
#include <vector>

#include "game/controller/weapon_skill.h"
#include "runtime/core/ref.h"

namespace Runtime {
class GameObject;
class SpriteRenderer;
} // namespace Runtime

namespace Karvo::Controller {

/// The gloves' skill: launches a flying copy of each glove along the first glove's direction and
/// is done at once (the gloves in flight are not waited for). Its charge tints every glove.
/// Main thread only.
class FireBoxers : public WeaponSkill {
public:
    static constexpr float kSpawnDistance = 4.0F;

    /// The glove objects, the first one's rotation is shared by all at launch.
    std::vector<Runtime::Ref<Runtime::GameObject>> boxers;
    /// One sprite per glove, tinted by the charge.
    std::vector<Runtime::Ref<Runtime::SpriteRenderer>> sprites;
    /// Template path of the flying glove (a Flyer with a rigid body).
    std::string boxerPrefab;
    /// Launch speed, units per second.
    float bulletSpeed = 60.0F;

    /// Charges or discharges and tints each glove's sprite (leave the base `sprite` empty).
    void SetActive(bool value) override;
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

private:
    std::vector<Outline> _outlines;
};

} // namespace Karvo::Controller
