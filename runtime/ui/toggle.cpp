/*
 * Stores the switch state and mirrors it in the track's colour and the knob's offset, skipping an
 * image that is absent.
 */
#include "runtime/ui/toggle.h"

#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {

void Toggle::Set(bool on) {
    _on = on;
    if (Image* image = track.get()) {
        image->color = on ? onColor : offColor;
    }
    if (Image* image = knob.get()) {
        image->rectTransform()->anchoredPosition.x = on ? knobTravel : -knobTravel;
    }
}

} // namespace Runtime
