#pragma once

class Ragdoll;

namespace Engine::Entities {

/// Steering toward an opponent: the CPU controller on the fighter's root object and the aim
/// follower on its aim object implement it.
class ITargetSteering {
public:
    virtual ~ITargetSteering() = default;
    /// The opponent to chase and aim at (not owned; hold it by a weak handle).
    virtual void SetPlayer(Ragdoll* player) = 0;

protected:
    ITargetSteering() = default;
    ITargetSteering(const ITargetSteering&) = default;
    ITargetSteering& operator=(const ITargetSteering&) = default;
};

} // namespace Engine::Entities
