#pragma once
#include "runtime/core/component.h"

namespace RagdollCreatures {

/// A held item's use (a gun fires); Interact calls it on its attack action.
class IInteractable : public Runtime::Component {
public:
    virtual void interact() = 0;
};

} // namespace RagdollCreatures
