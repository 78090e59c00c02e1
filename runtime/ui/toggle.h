#pragma once
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Runtime {

class Image;

/// An on/off switch drawing: a track whose colour shows the state and a knob at the left (off)
/// or right (on) end. Whoever owns the state calls Set; a Button on the same object takes the
/// pointer. Main thread only.
class Toggle : public Component {
public:
    Ref<Image> track;
    Ref<Image> knob;
    Color onColor = Color::Hex(0x4CC26B);
    Color offColor = Color::Hex(0x8A93A8);
    /// How far the knob sits from the track's centre.
    float knobTravel = 40.0F;

    void Set(bool on);
    bool isOn() const { return _on; }

private:
    bool _on = false;
};

} // namespace Runtime
