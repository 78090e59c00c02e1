#pragma once
#include <map>
#include <tuple>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/io/resources.h"

namespace Runtime {
class ParticleSystem;
struct Collision2D;
} // namespace Runtime

namespace RagdollCreatures {

class RagdollLimb;

/// Colour splats from hits: a burst of the hit limb's colour at the contact point, from one
/// particle system per colour made from `hitParticleSystemPrefab` on first use and kept. The
/// particles stain what they land on (ColorSplatParticles). Main thread only.
class ColorSplatSystem : public Runtime::Component {
public:
    /// The tag of what makes a limb contact splat.
    static constexpr const char* kBulletTag = "Bullet";

    struct ColorLess {
        bool operator()(const Runtime::Color& x, const Runtime::Color& y) const {
            return std::tie(x.r, x.g, x.b, x.a) < std::tie(y.r, y.g, y.b, y.a);
        }
    };

    /// Builds a hit particle system (a ParticleSystem on the built root) under a parent.
    Runtime::Resources::Template hitParticleSystemPrefab;
    /// Colour → its particle system, filled on first use.
    std::map<Runtime::Color, Runtime::Ref<Runtime::ParticleSystem>, ColorLess> systems;

    /// A limb's contact begin: splats only when the other collider is tagged "Bullet" and the
    /// contact has a point (a trigger touch has none and is skipped).
    void doColorSplat(RagdollLimb& limb, const Runtime::Collision2D& contact);
    /// The splat itself: a burst of the limb sprite's colour at `point`, turned `rotation`
    /// degrees; nothing for a limb without a sprite.
    void Splat(const RagdollLimb& limb, Runtime::Vector2 point, float rotation);

private:
    Runtime::ParticleSystem* SystemFor(Runtime::Color color);
    void ReportOnce(const char* problem);

    bool _reported = false;
};

} // namespace RagdollCreatures
