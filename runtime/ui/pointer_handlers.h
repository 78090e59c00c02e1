#pragma once
#include "runtime/ui/pointer_event_data.h"

namespace Runtime {

// Interfaces a component implements to receive pointer events from the EventSystem. The
// pressed object is the nearest one, from the hit graphic up through its parents, with a
// down, up or click handler; it keeps receiving that pointer's drags and its release even
// when the pointer leaves it.

/// A pointer went down on this object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// A pointer that went down on this object moved.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

/// A pointer that went down on this object was released, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// A pointer went down and was released on this object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

} // namespace Runtime
