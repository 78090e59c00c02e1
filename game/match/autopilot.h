#pragma once
#include <memory>

#include "game/entities/weapon_type.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class Joystick;
class LevelViewBase;
class Ragdoll;

namespace Engine::UI {
class VirtualPointer;
} // namespace Engine::UI

namespace Karvo::UI {
class LevelSceneBase;
} // namespace Karvo::UI

namespace Karvo::Match {

/// Plays the player's side of the running match by itself, as a careful player would: it holds
/// the player's joystick (through a virtual pointer, as a device would) and stands its ground
/// with the weapon held out toward the nearest living opponent, as enemies come to it; within
/// reach it swings the weapon across the opponent, lets the weapon's skill loose once charged
/// and the opponent is where it lands, steps back from a longer reach or when low on health, and
/// walks up to an opponent that keeps away. Ends a match that outlasts timeLimit as a timeout.
/// When the match ends it answers the popups: the victory claimed with the plain reward, the
/// continue offer let run out, the game over left for home. Put it anywhere in the match scene.
/// Main thread only.
class Autopilot : public Runtime::Component {
public:
    /// Opponents within this distance (world units) count as within reach.
    static constexpr float kFireRange = 10.0F;
    /// Farthest opponent at which each skill is used: a thrown or shot one (axe, gloves, ball),
    /// the lance's dash, the spinning ones (sword, spear).
    static constexpr float kThrowRange = 20.0F;
    static constexpr float kDashRange = 12.0F;
    static constexpr float kSpinRange = 4.0F;
    /// Stick length of the stance: the weapon points at the opponent while the fighter neither
    /// walks nor jumps (the locomotion's dead zone is 0.5).
    static constexpr float kStance = 0.45F;
    /// An opponent farther than this (world units) for kPatience seconds is walked up to.
    static constexpr float kApproachRange = 8.0F;
    static constexpr float kPatience = 3.0F;
    /// Within this distance the weapon swings kSwingDegrees either side of the opponent, kSwingHz
    /// times a second.
    static constexpr float kSwingRange = 5.0F;
    static constexpr float kSwingDegrees = 90.0F;
    static constexpr float kSwingHz = 3.0F;
    /// Under this share of its health the fighter backs off from an opponent within kRetreatRange.
    static constexpr float kRetreatBelow = 0.25F;
    static constexpr float kRetreatRange = 3.5F;
    /// A fighter without a lance or spear backs off from one this close.
    static constexpr float kOutreachedRange = 3.0F;
    /// A step back lasts kStepSeconds; the next comes kStepPause seconds after it at the soonest.
    static constexpr float kStepSeconds = 0.4F;
    static constexpr float kStepPause = 1.5F;
    /// Least seconds between two uses of the skill.
    float timeToFire = 1.0F;
    /// Game seconds a match may last before it ends as a timeout; 0 or less: no limit.
    double timeLimit = 600.0;
    /// Answers the result popups as above; off, another player (the career) answers them.
    bool answerResults = true;

    /// What the stick does this frame.
    enum class Move { StepBack, Approach, Swing, Point };
    /// The timers behind the choice of move.
    struct Pace {
        /// Seconds the nearest opponent has stayed beyond kApproachRange.
        float waited = 0.0F;
        /// Seconds left of the current step back and the pause after it.
        float stepping = 0.0F;
    };
    /// The move for a frame of `dt` seconds with the nearest opponent `distance` away; `low`:
    /// under kRetreatBelow of its health; `outreached`: that opponent has the longer reach.
    static Move Choose(Pace& pace, float distance, bool low, bool outreached, float dt);

    Autopilot();
    ~Autopilot() override;

    void Update() override;

private:
    /// The pointer on the scene's player joystick, remade when the joystick changes.
    Engine::UI::VirtualPointer* Pointer(Joystick* joystick);
    /// How far (world units) the skill of a weapon of `type` carries.
    static float SkillRange(Engine::Entities::WeaponType type);
    void Fight(Engine::UI::VirtualPointer& pointer, const LevelViewBase& view, Ragdoll& player);

    Runtime::Ref<UI::LevelSceneBase> _scene;
    Runtime::Ref<Joystick> _joystick;
    std::unique_ptr<Engine::UI::VirtualPointer> _pointer;
    float _timeFireProcess = 0.0F;
    Pace _pace;
    float _swing = 0.0F;
    bool _timedOut = false;
};

} // namespace Karvo::Match
