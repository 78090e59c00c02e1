/*
 * Owns a list of input actions and drives them: Update feeds the display's input to each in the
 * order added, and OnDisable resets them.
 */
#include "runtime/input/player_input.h"

#include <utility>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "runtime/render/display.h"

namespace Runtime {

// Each action has its own heap allocation, so the returned reference stays valid when the vector
// grows.
InputAction& PlayerInput::AddAction(std::string name, InputActionType type) {
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type));
    return *_actions.back();
}

InputAction* PlayerInput::FindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action->name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

void PlayerInput::Update() {
    Display* display = gameObject().scene().engine().display();
    // Without a display the actions keep their phase; nothing is canceled.
    if (display == nullptr) {
        return;
    }
    const Input& input = display->input();
    // By index: a handler may add actions.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->Update(input);
    }
}

void PlayerInput::OnDisable() {
    for (const auto& action : _actions) {
        action->Reset();
    }
}

} // namespace Runtime
