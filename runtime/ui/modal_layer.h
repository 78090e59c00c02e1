#pragma once
#include "runtime/core/component.h"
#include "runtime/ui/pointer_handlers.h"

namespace Runtime {

/// Makes the UI it sits on modal. Put it on a full-screen, raycast-target graphic drawn over
/// everything else (a popup's backdrop): while it is active every pointer that lands on the
/// backdrop or its children stops there, and the event system reports a modal open, so code
/// that reads keyboards and game controllers itself holds off too. Main thread only.
class ModalLayer : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Taken and dropped: nothing under the layer sees these pointers.
    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerUp(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData&) override {}
};

} // namespace Runtime
