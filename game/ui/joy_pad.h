#pragma once
#include "game/ui/pad_joystick.h"
#include "runtime/core/ref.h"

namespace Runtime {
class Image;
} // namespace Runtime

namespace Engine::UI {

/// The match's touch joystick: tracks one pointer at a time, may jump to where the finger lands
/// (when not Fixed), lights the arrow of the dominant direction and detects taps on game time.
class JoyPad : public PadJoystick {
public:
    // Template data.
    /// A ring round the base, shown (pulsing) while the steered fighter's skill is charged; may
    /// be empty.
    Runtime::Ref<Runtime::Image> skillReady;

    /// Shows or hides the skill-ready ring.
    void SetSkillReady(bool ready);
    bool SkillReady() const { return _skillReady; }
    /// Pulses the ring on unscaled time (drawing only).
    void Update() override;

    void OnPointerDown(const Runtime::PointerEventData& e) override;
    /// Any pointer's drag moves the input (only the tracked pointer is pressing it).
    void OnDrag(const Runtime::PointerEventData& e) override;
    void OnPointerUp(const Runtime::PointerEventData& e) override;

private:
    void UpdateArrows();

    bool _skillReady = false;
};

} // namespace Engine::UI
