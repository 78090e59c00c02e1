#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/input/input_action.h"

namespace Runtime {

/// A set of input actions read from the engine's display every frame in this component's
/// Update (no display: no reports). Disabling it cancels presses in progress, so nothing stays
/// held. Main thread only.
class PlayerInput : public Component {
public:
    /// Adds an action; names are free, FindAction returns the first of a name.
    InputAction& AddAction(std::string name, InputActionType type);
    /// The action of that name, or null.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }

    void Update() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<InputAction>> _actions;
};

} // namespace Runtime
