/*
 * Runs a state machine steered by named bools. Once states and transitions are added, each Update
 * enters the default state if none is current, takes at most one transition, advances the state's
 * time and calls the current state's behaviours. Behaviours are handed the animator itself, so
 * they can set the bools that transitions test.
 */
#include "runtime/animation/animator.h"

#include "runtime/core/time.h"

namespace Runtime {

void Animator::SetBool(const std::string& name, bool value) {
    if (auto it = _bools.find(name); it != _bools.end()) {
        it->second = value;
    } else {
        _bools.emplace(name, value);
    }
}

// A name never set reads as false, so a condition that asks for false holds before any SetBool.
bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

const std::string& Animator::AddState(const std::string& name) {
    auto [it, added] = _states.try_emplace(name);
    if (added && _default.empty()) {
        _default = name;
    }
    return it->first;
}

StateMachineBehaviour& Animator::AddBehaviour(const std::string& state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    AddState(state);
    auto& list = _states.find(state)->second.behaviours;
    list.push_back(std::move(behaviour));
    return *list.back();
}

void Animator::AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions) {
    // An empty `from` stands for any state and creates none. Otherwise `from` is added before
    // `to`, so in an empty animator it becomes the default state.
    if (!from.empty()) {
        AddState(from);
    }
    AddState(to);
    _transitions.push_back({from, to, std::move(conditions)});
}

// A transition without conditions holds at once.
bool Animator::Holds(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        if (GetBool(c.parameter) != c.value) {
            return false;
        }
    }
    return true;
}

void Animator::Enter(const std::string& name) {
    // Exit callbacks run while _current and _stateTime still belong to the old state; enter
    // callbacks see the new name and a time of 0.
    if (!_current.empty()) {
        if (auto it = _states.find(_current); it != _states.end()) {
            for (auto& b : it->second.behaviours) {
                b->OnStateExit(*this);
            }
        }
    }
    _current = name;
    _stateTime = 0.0F;
    if (auto it = _states.find(_current); it != _states.end()) {
        for (auto& b : it->second.behaviours) {
            b->OnStateEnter(*this);
        }
    }
}

void Animator::Update() {
    if (_states.empty()) {
        return;
    }
    if (_current.empty()) {
        Enter(_default);
    }
    // Own transitions take precedence over any-state ones.
    const Transition* taken = nullptr;
    for (const Transition& t : _transitions) {
        if (t.from == _current && t.to != _current && Holds(t)) {
            taken = &t;
            break;
        }
    }
    if (taken == nullptr) {
        for (const Transition& t : _transitions) {
            if (t.from.empty() && t.to != _current && Holds(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken != nullptr) {
        // Copied because a callback in Enter may add transitions, which can move the list that
        // `taken` points into.
        const std::string to = taken->to;
        Enter(to);
    }
    // A state just entered gets this frame's time too: with a delta of 0.02 and speed 1, its first
    // OnStateUpdate receives 0.02, not 0.
    _stateTime += Time::deltaTime() * speed;
    if (auto it = _states.find(_current); it != _states.end()) {
        for (auto& b : it->second.behaviours) {
            b->OnStateUpdate(*this, _stateTime);
        }
    }
}

} // namespace Runtime
