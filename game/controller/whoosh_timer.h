#pragma once

namespace Karvo::Controller {

/// The whoosh of a swinging or thrown weapon: due on the first frame of a motion, then once per
/// interval while the motion lasts.
struct WhooshTimer {
    float m_StepCycle = 0.0F;
    float m_NextStep = 0.0F;

    /// A motion starts: the next Tick is due.
    void Reset() {
        m_StepCycle = 0.0F;
        m_NextStep = 0.0F;
    }
    /// Advances by `dt`; true when a whoosh is due (the next one `interval` seconds later).
    bool Tick(float dt, float interval) {
        m_StepCycle += dt;
        if (m_StepCycle > m_NextStep) {
            m_NextStep = m_StepCycle + interval;
            return true;
        }
        return false;
    }
};

} // namespace Karvo::Controller
