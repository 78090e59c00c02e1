/*
 * Runs a throw as two tween sequences linked by callbacks: Fire spawns the copy and flies it out,
 * Return flies it to the hand, and EndThrow removes it and ends the use. isRotating stays set
 * across all three; it blocks a second throw and keeps the whoosh sound going. The copy can
 * disappear at any stage, so each stage looks it up again through _thrown.
 */
#include "game/controller/fire_axe.h"

#include "game/entities/flyer.h"
#include "game/manager/audio_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/transform_tweens.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::Controller {

void FireAxe::Awake() { audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>(); }

void FireAxe::Update() {
    WeaponSkill::Update();
    if (isRotating && whoosh.Tick(Runtime::Time::deltaTime(), kWhooshInterval) && audioManager) {
        audioManager->PlaySound(Manager::AudioManager::Woosh);
    }
}

void FireAxe::Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) {
    const Runtime::GameObject* held = axe.get();
    // TryUse is asked last, so it is not called at all when there is no held axe or a throw is
    // still under way.
    if (held == nullptr || isRotating || !TryUse()) {
        return;
    }
    isRotating = true;
    whoosh.Reset();
    ShowHeld(false);
    // The axe flies against its own up direction: with up at (0, 1), d is (0, -1), so the copy
    // starts 4 units below the held axe and ends 24 units below it.
    const Runtime::Vector2 d = -held->transform().up();
    const Runtime::Vector2 from = held->transform().position() + d * kSpawnDistance;
    _thrown = Engine::Entities::Flyer::Spawn(axePrefab, from, held->transform().rotation(), type, faction, damage);
    auto out = Runtime::Tweens::NewSequence(*this);
    if (Engine::Entities::Flyer* thrown = _thrown.get()) {
        Runtime::Transform& t = thrown->transform();
        out->Append(Runtime::Tweens::MoveBy(t, d.normalized() * kThrowDistance, kThrowSeconds));
        out->Join(Runtime::Tweens::RotateBy(t, 360.0F, kThrowSeconds));
    } else {
        // Without a copy the sequence still waits out the second, so Return runs at its usual
        // time.
        out->AppendInterval(kThrowSeconds);
    }
    Runtime::Ref<FireAxe> self(this);
    out->AppendCallback([self] {
        if (FireAxe* own = self.get()) {
            own->Return();
        }
    });
}

void FireAxe::Return() {
    auto back = Runtime::Tweens::NewSequence(*this);
    Engine::Entities::Flyer* thrown = _thrown.get();
    const Runtime::GameObject* held = axe.get();
    if (thrown != nullptr && held != nullptr) {
        Runtime::Transform& t = thrown->transform();
        // The hand's position is read once, as the return begins; a fighter who moves during the
        // half second is not followed.
        back->Append(Runtime::Tweens::Move(t, held->transform().position(), kReturnSeconds));
        back->Join(Runtime::Tweens::Rotate(t, held->transform().rotation(), kReturnSeconds));
    } else {
        back->AppendInterval(kReturnSeconds);
    }
    Runtime::Ref<FireAxe> self(this);
    back->AppendCallback([self] {
        if (FireAxe* own = self.get()) {
            own->EndThrow();
        }
    });
}

void FireAxe::EndThrow() {
    isRotating = false;
    if (Engine::Entities::Flyer* thrown = _thrown.get()) {
        Runtime::Destroy(thrown->gameObject());
    }
    // Cleared even when the copy was already gone, so Thrown gives null before the held axe is
    // shown again.
    _thrown.Reset();
    EndUse();
    ShowHeld(true);
}

void FireAxe::ShowHeld(bool shown) {
    if (Runtime::GameObject* held = axe.get()) {
        held->SetActive(shown);
    }
    if (Runtime::GameObject* effect = trail.get()) {
        effect->SetActive(shown);
    }
}

} // namespace Karvo::Controller
