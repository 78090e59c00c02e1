/*
 * Simulates a fixed pool of particles in which the first _count entries are live and the rest are
 * spare. Emit and EmitAt fill it through Spawn, while Update ages, moves and removes particles
 * before it adds new ones. Enabled systems enter themselves in one shared registry, which all()
 * exposes. Play resets the emission cycle, Update advances it, and Stop ends it without touching
 * live particles.
 */
#include "runtime/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"

namespace Runtime {
namespace {

constexpr float kGravity = -9.81F;

std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

float Draw(FloatRange r) { return r.max > r.min ? Random::Range(r.min, r.max) : r.min; }

} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

void ParticleSystem::OnEnable() { Registry().push_back(this); }

void ParticleSystem::OnDisable() { std::erase(Registry(), this); }

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    if (_emitting) {
        return;
    }
    _emitting = true;
    _stopped = false;
    _cycle = 0.0F;
    _rateCarry = 0.0F;
    Emit(burstCount);
}

// _stopped makes isPlaying false at once. A one-shot cycle that runs out leaves _stopped false, so
// isPlaying stays true until the last particle dies.
void ParticleSystem::Stop() {
    _emitting = false;
    _stopped = true;
}

void ParticleSystem::Clear() { _count = 0; }

void ParticleSystem::Emit(int count) { EmitAt(count, transform().position()); }

void ParticleSystem::EmitAt(int count, Vector2 worldPoint) {
    for (int i = 0; i < count && _count < maxParticles(); ++i) {
        Spawn(worldPoint);
    }
}

void ParticleSystem::SetMaxParticles(int capacity) {
    const auto size = static_cast<std::size_t>(std::max(capacity, 0));
    if (size != _pool.size()) {
        _pool.assign(size, Particle{});
        _count = 0;
    }
}

void ParticleSystem::Spawn(Vector2 at) {
    const float spread = Mathf::Clamp(spreadAngle, 0.0F, 360.0F);
    // Adding 90 degrees makes rotation 0 point up: with a spread of 60 the angle falls between 60
    // and 120.
    const float angle = (transform().rotation() + 90.0F + Random::Range(-spread * 0.5F, spread * 0.5F)) * Mathf::Deg2Rad;
    Particle& p = _pool[static_cast<std::size_t>(_count++)];
    p.position = at;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * Draw(startSpeed);
    p.color = startColor;
    p.size = std::max(Draw(startSize), 0.0F);
    p.age = 0.0F;
    p.lifetime = std::max(Draw(startLifetime), 1e-3F);
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0.0F) {
        return;
    }
    // Age first, so particles emitted this frame show at their start for one frame.
    const Vector2 fall{0.0F, kGravity * gravityModifier * dt};
    collision.BeginFrame();
    for (int i = 0; i < _count;) {
        Particle& p = _pool[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter: swap the last one in, keep the pool dense.
            p = _pool[static_cast<std::size_t>(--_count)];
            // i stays put, so the particle just moved into this slot is aged in this same pass.
            continue;
        }
        p.velocity += fall;
        collision.Move(p.position, p.velocity, p.age, p.lifetime, dt);
        ++i;
    }
    ReportCollisions();

    if (!_emitting) {
        return;
    }
    _cycle += dt;
    if (rateOverTime > 0.0F) {
        _rateCarry += rateOverTime * dt;
        // The fraction is carried over: at rate 30 and dt 0.016 the carry goes 0.48, 0.96, 1.44,
        // which emits one particle and leaves 0.44.
        const int n = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (_cycle >= duration) {
        if (looping && duration > 0.0F) {
            // The overshoot is kept: 1.03 s into a 1 s cycle restarts at 0.03. A step that spans
            // several cycles still gives one burst.
            _cycle = std::fmod(_cycle, duration);
            Emit(burstCount);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::ReportCollisions() {
    if (collision.events().empty()) {
        return;
    }
    collision.HitObjects(_hitObjects);
    for (GameObject* other : _hitObjects) {
        OnParticleCollision.Invoke(*this, *other);
    }
}

} // namespace Runtime
