/*
 * Keeps a fighter's health as damage taken and derives the current value from the maximum, so a
 * new maximum leaves earlier damage in place. TakeDamage and GiveHealth change the damage, redraw
 * the bar and restart the countdown that Update runs until the bar hides again. A hit that uses up
 * the maximum sets a flag that turns later heals away. SetMaxHealth and SetCurrentHealth leave the
 * bar alone, so a new fraction appears with the next hit or accepted heal.
 */
#include "game/entities/health.h"

#include <algorithm>

#include "runtime/core/math_util.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"

namespace Engine::Components {

void Health::Awake() {
    _takenDamage = 0.0F;
    SetBarActive(false);
}

void Health::Start() {
    if (!_isShowBar) {
        SetBarActive(false);
    }
}

void Health::Update() {
    if (!_isShowBar) {
        return;
    }
    _timeHideBarProgress += Runtime::Time::deltaTime();
    if (_timeHideBarProgress >= TimeToHideBar) {
        _isShowBar = false;
        SetBarActive(false);
    }
}

float Health::Value() const { return std::max(0.0F, maxValue - _takenDamage); }

void Health::TakeDamage(float damage) {
    if (_immortal) {
        return;
    }
    _takenDamage += damage;
    // With a maximum of 100 and 70 taken, a hit of 50 gives 120, which is cut back to 100 so that
    // Value is 0.
    if (_takenDamage >= maxValue) {
        _takenDamage = maxValue;
        // Set before the callback runs, so a heal attempted from inside it is already refused.
        _incapacitated = true;
        if (incapacitatedCallback) {
            incapacitatedCallback();
        }
        // IsShowBar stays: the countdown then only hides a hidden bar.
        SetBarActive(false);
        return;
    }
    if (_takenDamage < 0.0F) {
        _takenDamage = 0.0F;
    }
    RedrawBar();
    ShowBar(false);
}

bool Health::GiveHealth(float health) {
    if (_incapacitated) {
        // The death path has already started; a heal would only show a bar over a fading body.
        return false;
    }
    bool healed = false;
    // An undamaged fighter still gets its bar shown, but the result tells the caller that nothing
    // was healed.
    if (Runtime::Mathf::Approximately(_takenDamage, 0.0F)) {
        RedrawBar();
    } else {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        _takenDamage = std::clamp(_takenDamage - health, 0.0F, std::max(maxValue, 0.0F));
        RedrawBar();
        healed = true;
    }
    ShowBar(true);
    return healed;
}

void Health::ActiveBoosterHp() { GiveHealth(maxValue); }

void Health::SetImmortal() {
    _immortal = true;
    Runtime::GameLoop::Current().timers().After(timeOfImmortal, Runtime::TimeKind::Game, *this,
                                              [this] { _immortal = false; });
}

void Health::SetHealthBarColor(Runtime::Color color) {
    if (Engine::UI::HealthBar* healthBar = bar.get()) {
        healthBar->SetColor(color);
    }
}

void Health::SetMaxHealth(float value) {
    maxValue = value;
    // With 40 taken, lowering the maximum from 100 to 80 leaves a Value of 40; lowering it to 30
    // cuts the damage to 30 and Value to 0, without calling incapacitatedCallback.
    _takenDamage = std::clamp(_takenDamage, 0.0F, std::max(maxValue, 0.0F));
}

void Health::SetCurrentHealth(float value) {
    // For a maximum of 100, a value of 30 stores 70 as damage, and a value of 130 gives -30, which
    // is clamped to 0.
    _takenDamage = std::clamp(maxValue - value, 0.0F, std::max(maxValue, 0.0F));
}

void Health::RedrawBar() {
    Engine::UI::HealthBar* healthBar = bar.get();
    if (healthBar == nullptr) {
        return;
    }
    // Before a weapon sets the maximum there is nothing to show a fraction of.
    const float progress = maxValue > 0.0F ? std::min(Value() / maxValue, 1.0F) : 0.0F;
    healthBar->SetProgress(progress);
}

void Health::ShowBar(bool force) {
    if (!force && !HealthBarSettingOn()) {
        return;
    }
    _timeHideBarProgress = 0.0F;
    _isShowBar = true;
    SetBarActive(true);
}

void Health::SetBarActive(bool active) {
    if (Engine::UI::HealthBar* healthBar = bar.get()) {
        healthBar->gameObject().SetActive(active);
    }
}

bool Health::HealthBarSettingOn() {
    using Karvo::Manager::LevelManager;
    using Karvo::Manager::ServiceLocator;
    // The availability test must come first: it short-circuits, so the service is not requested
    // when none is registered.
    return !ServiceLocator::ServiceAvailable<LevelManager>() || ServiceLocator::GetService<LevelManager>()->data.healthBarOn;
}

} // namespace Engine::Components
