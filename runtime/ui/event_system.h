#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/pointer_event_data.h"

namespace Runtime {

class Canvas;
class GameLoop;
class GameObject;
class Graphic;

/// What a pointer did, as queued for the event system.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = PointerEventData::kNone;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position{};
    /// Set for virtual pointers: the press goes to this object instead of what is under the pointer.
    Ref<GameObject> target;
};

/// Turns device state into queued pointer input (a keyboard or game-controller driver).
class IPointerDriver {
public:
    virtual ~IPointerDriver() = default;
    /// Reads the devices and queues what they do; called at the start of every input step.
    virtual void PollDevices() = 0;
};

/// Turns pointer input (mouse, touch fingers, virtual pointers) into pointer down, drag, up and
/// click calls on UI handlers. Input is queued at any time and delivered at the engine's input
/// step, in the order queued. Each pointer id is tracked on its own, so several fingers can
/// press different widgets at once. Canvases are screen-space overlays. Main thread only.
class EventSystem {
public:
    /// Queues pointer input (display polling, tests, device drivers).
    void Queue(PointerInput input);
    void QueueDown(int pointerId, Vector2 position) { Queue({PointerInput::Kind::Down, pointerId, position, {}}); }
    void QueueMove(int pointerId, Vector2 position) { Queue({PointerInput::Kind::Move, pointerId, position, {}}); }
    void QueueUp(int pointerId, Vector2 position) { Queue({PointerInput::Kind::Up, pointerId, position, {}}); }

    /// Polls the drivers, then delivers everything queued so far (the engine's input step), so a
    /// key pressed this frame reaches its joystick before this frame's physics steps.
    void Process(GameLoop& engine);
    /// `driver` is polled at every input step until removed (it must be removed before it goes).
    void AddDriver(IPointerDriver& driver);
    void RemoveDriver(IPointerDriver& driver);

    /// Sees each pointer input before the canvases; input it answers true for goes no further.
    /// For what lies over the whole game outside its scenes (a platform's ad view). One at a time;
    /// empty removes it.
    using Interceptor = std::function<bool(const PointerInput& input)>;
    void SetInterceptor(Interceptor interceptor) { _interceptor = std::move(interceptor); }

    /// A fresh id for a virtual pointer (>= PointerEventData::kFirstVirtual).
    int AllocateVirtualPointerId() { return _nextVirtualId++; }

    /// The topmost raycast-target graphic under a screen point, or null.
    static Graphic* Raycast(GameLoop& engine, Vector2 screenPosition);
    /// The object pressed by a pointer now, or null.
    GameObject* pressedObject(int pointerId) const;

    /// Whether a modal layer (ModalLayer) is shown: releases and device input behind it must
    /// not act on the game.
    bool modalOpen() const { return _openModals > 0; }
    /// ModalLayer-facing: one more (or one fewer) modal layer is active.
    void OpenModal() { ++_openModals; }
    void CloseModal() {
        if (_openModals > 0) {
            --_openModals;
        }
    }

private:
    struct Press {
        Ref<GameObject> pressed; // receives down, up and click
        Ref<GameObject> dragged; // receives drags
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    void Down(GameLoop& engine, const PointerInput& input);
    void Move(const PointerInput& input);
    void Up(GameLoop& engine, const PointerInput& input);

    std::vector<IPointerDriver*> _drivers;
    std::vector<IPointerDriver*> _polling;
    std::deque<PointerInput> _queue;
    // The batch Process works through, kept so a frame allocates nothing.
    std::deque<PointerInput> _batch;
    std::map<int, Press> _presses;
    int _nextVirtualId = PointerEventData::kFirstVirtual;
    int _openModals = 0;
    Interceptor _interceptor;
};

} // namespace Runtime
