#pragma once
#include "game/entities/faction_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Quill {
class IAudioManager;
}
namespace Runtime {
class Collider2D;
} // namespace Runtime
namespace RagdollCreatures {
class RagdollLimb;
}

namespace Engine::Entities {

class ISparkEmitter;

/// One blow of a held weapon or a projectile, as the hit rule takes it.
struct Blow {
    /// The attacker's side, never hurt by it.
    FactionType side = FactionType::Unknown;
    /// What lands on the victim (the match rules already applied).
    float damage = 0.0F;
    /// Horizontal impulse on the victim's centre, away from `from` (N·s).
    float knockBack = 0.0F;
    /// Where the blow comes from: the knock-back pushes the victim away from here.
    Runtime::Vector2 from{};
    /// Played on a hit (an AudioManager sound id).
    int sound = 0;
    /// Played at `sparkAt` on a hit; may be null.
    ISparkEmitter* spark = nullptr;
    Runtime::Vector2 sparkAt{};
};

/// The one hit rule for held weapons and projectiles, run when `own` touches `limb`'s collider
/// `other`. A limb of a dead fighter is let through (the pair is ignored from then on) and a limb
/// of the blow's own side is left alone; any other limb is hurt: the sound, the damage through the
/// body's damage hook, the fighter's centre stopped and knocked away from `from` (knock-back sign
/// by KnockBackSign), then the spark. True when it hurt. `audio` may be null (no sound).
bool Strike(RagdollCreatures::RagdollLimb& limb, const Runtime::Ref<Runtime::Collider2D>& own,
            Runtime::Collider2D& other, const Blow& blow, Quill::IAudioManager* audio);

/// Sign of the knock-back for a victim at `victim` hit from `from`: 1 rightwards, −1 leftwards,
/// 0 when straight above or below.
float KnockBackSign(Runtime::Vector2 from, Runtime::Vector2 victim);

} // namespace Engine::Entities
