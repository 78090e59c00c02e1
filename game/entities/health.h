#pragma once
#include <functional>

#include "game/entities/health_bar.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Components {

/// A fighter's health: damage taken against a maximum, healing, a timed immortality window and
/// the show-then-hide timing of its floating bar. 0 <= takenDamage <= maxValue after every call.
class Health : public Runtime::Component {
public:
    /// The fighter's bar (template).
    Runtime::Ref<Engine::UI::HealthBar> bar;
    /// Maximum health; set by the fighter when it equips a weapon.
    float maxValue = 0.0F;
    /// Seconds of one immortality window.
    float timeOfImmortal = 3.0F;
    /// Invoked whenever a hit makes takenDamage reach maxValue (also again on later hits).
    std::function<void()> incapacitatedCallback;

    /// Seconds the bar stays visible after it was last shown.
    static constexpr float TimeToHideBar = 2.0F;

    /// Resets the damage and hides the bar.
    void Awake() override;
    /// Hides the bar again when it was assigned after creation and nothing has shown it yet.
    void Start() override;
    /// Counts the bar's visible time down.
    void Update() override;

    /// max(0, maxValue - takenDamage).
    float Value() const;
    float takenDamage() const { return _takenDamage; }
    bool Immortal() const { return _immortal; }
    bool IsShowBar() const { return _isShowBar; }
    float TimeHideBarProgress() const { return _timeHideBarProgress; }

    /// Ignored while Immortal. Reaching maxValue clamps, calls incapacitatedCallback and hides the
    /// bar; otherwise the bar redraws and shows (when the health-bar setting is on). Negative
    /// damage heals down to no damage.
    void TakeDamage(float damage);
    /// Heals up to `health`; false (and only a redraw) when there was nothing to heal or the
    /// fighter is already incapacitated. Shows the bar whatever the setting.
    bool GiveHealth(float health);
    /// A full heal (the health potion).
    void ActiveBoosterHp();
    /// Immortal for timeOfImmortal seconds; the first window to end clears it.
    void SetImmortal();
    void SetHealthBarColor(Runtime::Color color);
    void SetOnIncapacitated(std::function<void()> callback) { incapacitatedCallback = std::move(callback); }
    bool HealthIsFull() const { return _takenDamage <= 0.0F; }
    float GetCurrentHealth() const { return maxValue - _takenDamage; }
    /// Keeps takenDamage within the new maximum.
    void SetMaxHealth(float value);
    float GetMaxHealth() const { return maxValue; }
    /// takenDamage = maxValue - value, kept within 0 to maxValue.
    void SetCurrentHealth(float value);

private:
    void RedrawBar();
    void ShowBar(bool force);
    void SetBarActive(bool active);
    /// The player's health-bar setting; on when no level data is registered.
    static bool HealthBarSettingOn();

    float _takenDamage = 0.0F;
    bool _immortal = false;
    /// Health ran out through a hit; healing no longer applies.
    bool _incapacitated = false;
    bool _isShowBar = false;
    float _timeHideBarProgress = 0.0F;
};

} // namespace Engine::Components
