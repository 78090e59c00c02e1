#pragma once
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/ref.h"
#include "runtime/ui/pointer_handlers.h"

namespace Runtime {

class Graphic;

/// A pressable widget: raises onClick when a pointer goes down and comes up on it, and tints
/// its graphic while pressed or not interactable.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    MulticastEvent<> onClick;
    /// The graphic it tints; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};

    bool interactable() const { return _interactable; }
    /// A button that is not interactable shows disabledColor and ignores pointers.
    void SetInteractable(bool interactable);
    bool pressed() const { return _pressed; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Runtime
