#pragma once
#include "game/controller/i_fire.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {
class SpriteRenderer;
}

namespace Karvo::Controller {

/// A weapon's special action with its charge (the mana): recharges by itself `timeToActive`
/// seconds after a use, tints the weapon sprite while charged and stays charged while the mana
/// booster runs. The concrete actions derive from it; the base Fire does nothing.
/// Main thread only.
class WeaponSkill : public Runtime::Component, public IFire {
public:
    /// Seconds to recharge after a use.
    float timeToActive = 5.0F;
    /// Tint of the weapon sprite while charged.
    Runtime::Color colorActive = Runtime::Color::white();
    /// The weapon sprite that shows the charge; may be empty.
    Runtime::Ref<Runtime::SpriteRenderer> sprite;
    /// Seconds of recharge accumulated.
    float activeProcess = 0.0F;
    /// The mana booster is running: the skill is charged again after every use.
    bool boosterManaOn = false;

    /// Charged: the next Fire performs the action.
    bool Active() const { return _active; }

    /// Recharge: counts up while not charged, charges once more than timeToActive has passed.
    void Update() override;
    /// Charges or discharges and tints the sprite (colorActive, or opaque white); while charged
    /// the sprite's outline glows (kGlow, thicker), so a ready skill reads at a glance.
    virtual void SetActive(bool value);
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;

    /// The booster started: charged at once and after every use.
    void ActiveBoosterMana();
    /// The booster ended: discharged, and the recharge starts from 0.
    void DeactiveBoosterMana();

    /// The outline of a charged weapon's sprite, and how thick (world units).
    static constexpr Runtime::Color kGlow = Runtime::Color::Hex(0xFFC93C);
    static constexpr float kGlowWidth = 0.09F;

protected:
    /// A sprite's outline as built, kept while it glows.
    struct Outline {
        Runtime::Color color;
        float width = 0.0F;
        bool kept = false;
    };
    /// Tints `shown` for the charge `value` and lights or restores its outline (`built`).
    void Show(Runtime::SpriteRenderer& shown, bool value, Outline& built) const;

    /// The start of every concrete Fire: true (and discharged) only when the object is active
    /// and the skill is charged.
    bool TryUse();
    /// The end of a concrete action's motion: charged again only under the booster.
    void EndUse();

private:
    bool _active = false;
    Outline _outline;
};

} // namespace Karvo::Controller
