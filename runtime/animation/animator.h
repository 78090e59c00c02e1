#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.h"

namespace Runtime {

class Animator;

/// Code run while the animator is in a state (a procedural pose, a sound, a flag).
/// Owned by the state it was added to. Main thread only.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// The state was entered (also the default state on the first update).
    virtual void OnStateEnter(Animator& /*animator*/) {}
    /// Every frame while in the state; `stateTime` is seconds since it was entered (game time).
    virtual void OnStateUpdate(Animator& /*animator*/, float /*stateTime*/) {}
    /// The state is left.
    virtual void OnStateExit(Animator& /*animator*/) {}
};

/// A small animation state machine: named bool parameters, named states with behaviours and
/// transitions taken when all their conditions hold. Evaluated in Update (transitions from the
/// current state first, then from any state, in the order added); one transition per frame.
/// Main thread only.
class Animator : public Component {
public:
    /// A bool parameter that must have `value` for a transition.
    struct Condition {
        std::string parameter;
        bool value = true;
    };

    /// Sets a parameter (created on first use).
    void SetBool(const std::string& name, bool value);
    /// A parameter's value; false for one never set.
    bool GetBool(const std::string& name) const;
    /// Whether the parameter exists.
    bool HasParameter(const std::string& name) const { return _bools.count(name) != 0; }

    /// Adds a state (the first one added is the default); returns its name. Adding twice keeps one.
    const std::string& AddState(const std::string& name);
    /// Adds a behaviour to a state (made if missing); returns it.
    StateMachineBehaviour& AddBehaviour(const std::string& state, std::unique_ptr<StateMachineBehaviour> behaviour);
    /// A transition from `from` ("" = any state, never to the state it is in) to `to`.
    void AddTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions);

    /// The current state's name; empty before the first update or without states.
    const std::string& currentState() const { return _current; }
    /// Seconds in the current state.
    float stateTime() const { return _stateTime; }
    /// Playback speed: multiplies the state time's advance (0 freezes it).
    float speed = 1.0F;

    void Update() override;

private:
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };
    struct State {
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    bool Holds(const Transition& t) const;
    void Enter(const std::string& name);

    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, State, std::less<>> _states;
    std::vector<Transition> _transitions;
    std::string _default;
    std::string _current;
    float _stateTime = 0.0F;
};

} // namespace Runtime
