#pragma once
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class Joystick;

namespace Engine::UI {
class VirtualPointer;
} // namespace Engine::UI

namespace Karvo::UI {
class LevelSceneBase;
} // namespace Karvo::UI

namespace Karvo::Match {

/// Plays the player's side of the running match by itself, the way the CPU plays: it holds the
/// player's joystick (through a virtual pointer, as a device would) toward the nearest living
/// opponent by the CPU's direction rule, and releases it (a fire) every timeToFire seconds while
/// that opponent is within kFireRange. Ends a match that outlasts timeLimit as a timeout. When the
/// match ends it answers the popups: the victory claimed with the plain reward, the continue
/// offer let run out, the game over left for home. Put it anywhere in the match scene. Main
/// thread only.
class Autopilot : public Runtime::Component {
public:
    /// Farthest opponent, world units, the autopilot fires at.
    static constexpr float kFireRange = 10.0F;
    /// Seconds between fires.
    float timeToFire = 1.0F;
    /// Game seconds a match may last before it ends as a timeout; 0 or less: no limit.
    double timeLimit = 600.0;
    /// Answers the result popups as above; off, another player (the career) answers them.
    bool answerResults = true;

    Autopilot();
    ~Autopilot() override;

    void Update() override;

private:
    /// The pointer on the scene's player joystick, remade when the joystick changes.
    Engine::UI::VirtualPointer* Pointer(Joystick* joystick);

    Runtime::Ref<UI::LevelSceneBase> _scene;
    Runtime::Ref<Joystick> _joystick;
    std::unique_ptr<Engine::UI::VirtualPointer> _pointer;
    float _timeFireProcess = 0.0F;
    bool _timedOut = false;
};

} // namespace Karvo::Match
