/*
 * Runs the charge cycle of a weapon skill: time accumulates while it is uncharged, and a derived
 * action spends the charge through TryUse and reports its end with EndUse. Changes of charge go
 * through SetActive, which keeps the sprite's look in step with the flag.
 */
#include "game/controller/weapon_skill.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Controller {

void WeaponSkill::Update() {
    if (_active) {
        return;
    }
    activeProcess += Runtime::Time::deltaTime();
    if (activeProcess > timeToActive) {
        activeProcess = 0.0F;
        SetActive(true);
    }
}

void WeaponSkill::SetActive(bool value) {
    _active = value;
    if (Runtime::SpriteRenderer* shown = sprite.get()) {
        Show(*shown, value, _outline);
    }
}

void WeaponSkill::Show(Runtime::SpriteRenderer& shown, bool value, Outline& built) const {
    shown.color = value ? colorActive : Runtime::Color::white();
    // Noted on the first call, before a glow is written, so discharging restores the built rim.
    if (!built.kept) {
        built = {shown.rimColor, shown.rimWidth, true};
    }
    shown.rimColor = value ? kGlow : built.color;
    shown.rimWidth = value ? std::max(built.width, kGlowWidth) : built.width;
}

void WeaponSkill::Fire(Engine::Entities::WeaponType /*type*/, Engine::Entities::FactionType /*faction*/, float /*damage*/) {}

void WeaponSkill::ActiveBoosterMana() {
    boosterManaOn = true;
    SetActive(true);
}

void WeaponSkill::DeactiveBoosterMana() {
    boosterManaOn = false;
    SetActive(false);
    // A booster started 3 s into a recharge leaves that progress standing; clearing it restores
    // the full wait.
    activeProcess = 0.0F;
}

bool WeaponSkill::TryUse() {
    if (!gameObject().activeInHierarchy() || !_active) {
        return false;
    }
    SetActive(false);
    return true;
}

void WeaponSkill::EndUse() { SetActive(boosterManaOn); }

} // namespace Karvo::Controller
