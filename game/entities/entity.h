#pragma once
#include "game/entities/entity_type.h"
#include "runtime/core/component.h"

namespace Engine::Entities {

/// Base of fighters and weapons: a type tag and a gameplay alive flag (not-destroyed is Exists()).
class Entity : public Runtime::Component {
public:
    EntityType Type() const { return _type; }
    void SetType(EntityType type) { _type = type; }

    /// False after Kill (until Resurrect).
    bool IsAlive() const { return _isAlive; }

    /// Marks the entity not alive; `trigger` is unused by the base.
    virtual void Kill(bool trigger);
    /// Makes a killed entity alive again; false when it was alive.
    bool Resurrect();

private:
    EntityType _type = EntityType::Unknown;
    bool _isAlive = true;
};

} // namespace Engine::Entities
