#pragma once
#include <functional>
#include <map>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/pointer_handlers.h"

namespace Runtime {
class Button;
} // namespace Runtime

namespace Karvo::UI {

/// Keeps a result popup from being answered by a tap meant for the match: for `delay` seconds
/// of unscaled time after it opens its buttons do not take presses, and after that, when a
/// `dismiss` choice is set, a deliberate tap on the backdrop (pressed and released there, after
/// the delay, away from every on-screen pad) or a fresh press of Return, Escape or a
/// controller's A or Start takes that choice. Put it on the popup's root (its modal backdrop).
/// Main thread only.
class ResultDismissal : public Runtime::Component,
                        public Runtime::IPointerDownHandler,
                        public Runtime::IPointerUpHandler {
public:
    // Template data.
    /// Unscaled seconds before the popup answers anything.
    float delay = 0.8F;
    /// The popup's buttons, held back during the delay.
    std::vector<Runtime::Ref<Runtime::Button>> buttons;
    /// What a tap or a key chooses; empty: only the buttons answer.
    std::function<void()> dismiss;

    /// Holds the buttons back and starts the delay.
    void OnEnable() override;
    /// Releases the buttons once the delay is over; takes the keys.
    void Update() override;
    void OnPointerDown(const Runtime::PointerEventData& e) override;
    void OnPointerUp(const Runtime::PointerEventData& e) override;

    /// The delay is over.
    bool Ready() const { return _ready; }

private:
    void SetButtons(bool interactable);
    /// A point (view pixels) on one of the scene's pads.
    bool OnPad(Runtime::Vector2 position) const;
    void Dismiss();

    double _shownAt = 0.0;
    bool _ready = false;
    /// Pointers pressed on the backdrop after the delay, away from the pads.
    std::map<int, bool> _deliberate;
};

} // namespace Karvo::UI
