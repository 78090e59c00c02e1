/*
 * Pointer input waits in a queue until Process polls the drivers, takes the whole queue as one
 * batch and passes each item to Down, Move or Up, unless the interceptor claims it. Down finds a
 * pressed object and a dragged object, from the input's own target or from a raycast through the
 * canvases, and records both in _presses under the pointer id. Move and Up return at once without
 * such a record, so a pointer has no effect until a Down has found a handler. Handler calls go
 * through Send, which checks each component just before calling it.
 */
#include "runtime/ui/event_system.h"

#include <algorithm>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/pointer_handlers.h"
#include "runtime/ui/rect_transform.h"

namespace Runtime {
namespace {

// Handler interfaces are not components themselves, so the cast to Component is what gives access
// to the active state. A disabled handler does not count, which lets FindHandlerObject go on to a
// parent.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (Handler* h : object.GetComponents<Handler>()) {
        if (const auto* c = dynamic_cast<const Component*>(h); c != nullptr && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

/// The hit object or its nearest parent that handles any of `Handlers`.
template <class... Handlers>
GameObject* FindHandlerObject(GameObject* hit) {
    // The walk starts at the hit object itself, so a hit on a plain icon inside a button ends at
    // the button.
    for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if ((HasHandler<Handlers>(t->gameObject()) || ...)) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

/// Calls every active handler of `object`; a failing handler is logged and the rest still run.
template <class Handler, class Call>
void Send(GameObject* object, const char* hook, const Call& call) {
    if (object == nullptr) {
        return;
    }
    for (Handler* h : object->GetComponents<Handler>()) {
        auto* c = dynamic_cast<Component*>(h);
        // An earlier handler in this loop may destroy or disable a later one, so the state is
        // tested before each call and not once up front.
        if (c != nullptr && c->Exists() && c->isActiveAndEnabled()) {
            GameLoop::SafeCall(*c, hook, [&] { call(*h); });
        }
    }
}

// Walks depth first, an object's own graphics before its children, so children override parents
// and later siblings override earlier ones. An inactive object hides its whole subtree. `hit` is
// left untouched when nothing matches, so the caller must start it at null. A child outside its
// parent's rectangle can still be hit.
void RaycastTree(GameObject& object, Vector2 canvasPoint, Graphic*& hit) {
    if (!object.activeSelf()) {
        return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        const RectTransform* rt = g->rectTransform();
        // Drawn later means drawn on top, so the last hit in draw order wins.
        if (g->enabled() && g->raycastTarget && rt != nullptr && rt->WorldRect().Contains(canvasPoint)) {
            hit = g;
        }
    }
    for (Transform* child : object.transform().children()) {
        RaycastTree(child->gameObject(), canvasPoint, hit);
    }
}

// Searches for the same three handler types as Down, so Up can compare the result directly with
// the pressed object.
GameObject* PressableUnder(GameLoop& engine, Vector2 position) {
    Graphic* hit = EventSystem::Raycast(engine, position);
    return FindHandlerObject<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(hit ? &hit->gameObject() : nullptr);
}

} // namespace

void EventSystem::Queue(PointerInput input) { _queue.push_back(std::move(input)); }

// Only the pointer is kept. A driver added during polling is first polled at the next step,
// because Process loops over a copy.
void EventSystem::AddDriver(IPointerDriver& driver) { _drivers.push_back(&driver); }

void EventSystem::RemoveDriver(IPointerDriver& driver) {
    std::erase(_drivers, &driver);
    // Process may be looping over _polling at this moment, and erasing would invalidate its
    // iterators. The cast gives both values the one type std::replace needs.
    std::replace(_polling.begin(), _polling.end(), &driver, static_cast<IPointerDriver*>(nullptr));
}

void EventSystem::Process(GameLoop& engine) {
    // A driver may remove itself (or another) while polled: the copy is nulled, not shrunk.
    _polling = _drivers;
    for (IPointerDriver* driver : _polling) {
        if (driver != nullptr) {
            driver->PollDevices();
        }
    }
    _polling.clear();
    // Handlers may queue more input (a device re-pressing after a release): that waits for the next step.
    if (_queue.empty()) {
        return;
    }
    // _batch was emptied at the end of the last run, so the swap leaves _queue empty, and input
    // queued by a handler never changes the deque being looped over.
    _batch.swap(_queue);
    for (const PointerInput& input : _batch) {
        if (_interceptor && _interceptor(input)) {
            continue;
        }
        switch (input.kind) {
        case PointerInput::Kind::Down: Down(engine, input); break;
        case PointerInput::Kind::Move: Move(input); break;
        case PointerInput::Kind::Up: Up(engine, input); break;
        }
    }
    _batch.clear();
}

Graphic* EventSystem::Raycast(GameLoop& engine, Vector2 screenPosition) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(engine);
    // Goes from the last root canvas to the first and stops at the first one with a hit. Each
    // canvas gets the point in its own units: pixel (400, 300) at scale factor 2 becomes (200,
    // 150).
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Graphic* hit = nullptr;
        RaycastTree(canvas.gameObject(), screenPosition / canvas.scaleFactor(), hit);
        if (hit != nullptr) {
            return hit;
        }
    }
    return nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    const auto it = _presses.find(pointerId);
    // Also null when the press found only a drag handler.
    return it == _presses.end() ? nullptr : it->second.pressed.get();
}

void EventSystem::Down(GameLoop& engine, const PointerInput& input) {
    if (_presses.count(input.pointerId) != 0) {
        // A press whose release never arrived: end it first so its widget does not stay held.
        Up(engine, {PointerInput::Kind::Up, input.pointerId, _presses[input.pointerId].lastPosition, {}});
    }
    GameObject* pressed = nullptr;
    GameObject* dragged = nullptr;
    // The two searches are separate and may end at different objects: a press on a button inside a
    // draggable panel presses the button and drags the panel.
    if (input.target) {
        pressed = FindHandlerObject<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(input.target.get());
        dragged = FindHandlerObject<IDragHandler>(input.target.get());
    } else if (Graphic* hit = Raycast(engine, input.position)) {
        pressed = FindHandlerObject<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(&hit->gameObject());
        dragged = FindHandlerObject<IDragHandler>(&hit->gameObject());
    }
    if (pressed == nullptr && dragged == nullptr) {
        return;
    }
    // Recorded before the handlers run, so pressedObject already answers for this pointer inside
    // OnPointerDown.
    _presses[input.pointerId] = {Ref<GameObject>(pressed), Ref<GameObject>(dragged), input.position, input.position};
    const PointerEventData e{input.pointerId, input.position, input.position, {}};
    Send<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(const PointerInput& input) {
    const auto it = _presses.find(input.pointerId);
    if (it == _presses.end() || input.position == it->second.lastPosition) {
        return;
    }
    Press& press = it->second;
    // The delta must be taken before lastPosition is overwritten: from (10, 10) to (14, 9) it is
    // (4, -1).
    const PointerEventData e{input.pointerId, input.position, press.pressPosition, input.position - press.lastPosition};
    press.lastPosition = input.position;
    Send<IDragHandler>(press.dragged.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Up(GameLoop& engine, const PointerInput& input) {
    const auto it = _presses.find(input.pointerId);
    if (it == _presses.end()) {
        return;
    }
    // Copied and erased before any handler runs, so handlers already see this pointer as released.
    const Press press = it->second;
    _presses.erase(it);
    const PointerEventData e{input.pointerId, input.position, press.pressPosition, input.position - press.lastPosition};
    GameObject* pressed = press.pressed.get();
    Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over what was pressed; a virtual pointer is always over its target.
    GameObject* releasedOver = input.target ? pressed : PressableUnder(engine, input.position);
    // This lookup came after OnPointerUp, so a handler that hides the pressed object there also
    // prevents the click.
    if (pressed != nullptr && releasedOver == pressed) {
        Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
}

} // namespace Runtime
