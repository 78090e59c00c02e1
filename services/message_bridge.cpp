/*
 * Exchanges tagged strings with the native side: Call sends one and returns the reply at once,
 * while deliveries enter through CallCpp and run the handler registered under their tag. CallAsync
 * joins both paths by sending a callback tag with the request and completing its task when a
 * delivery arrives under that tag. The handler map has no lock, so everything that touches it
 * belongs on the main thread.
 */
#include "services/message_bridge.h"

#include <exception>

#include "runtime/core/errors.h"
#include "services/call_async_request.h"
#include "services/native/message_bridge_impl_native.h"
#include "services/text_excerpt.h"

namespace Quill {

// _impl is the last member, so the handler map and the tap exist before the native side can
// deliver, and the callback is detached before they are destroyed.
MessageBridge::MessageBridge(std::shared_ptr<const MessageTap> tap)
    : _tap(std::move(tap)),
      _impl(std::make_unique<Internal::MessageBridgeImplNative>(
          [this](const std::string& tag, const std::string& message) { CallCpp(tag, message); })) {}

MessageBridge::~MessageBridge() = default;

void MessageBridge::RegisterHandler(Handler handler, std::string tag) {
    if (_handlers.contains(tag)) {
        throw Runtime::Error("Failed to register handler: " + tag);
    }
    _handlers.emplace(std::move(tag), std::move(handler));
}

void MessageBridge::DeregisterHandler(std::string_view tag) {
    const auto it = _handlers.find(tag);
    if (it == _handlers.end()) {
        throw Runtime::Error("Failed to deregister handler: " + std::string(tag));
    }
    _handlers.erase(it);
}

std::string MessageBridge::Call(std::string_view tag, std::string_view message) {
    Tap(BridgeMessage::Direction::Out, tag, message);
    std::string reply = _impl->Call(tag, message);
    Tap(BridgeMessage::Direction::Reply, tag, reply);
    return reply;
}

Task<std::string> MessageBridge::CallAsync(std::string_view tag, std::string_view message) {
    // The counter is shared by all tags: a first call under A waits on A0, and a following one
    // under B waits on B1.
    std::string callbackTag = std::string(tag) + std::to_string(_callbackCounter);
    ++_callbackCounter;
    TaskSource<std::string> pending;
    // Registered before the request goes out, because a delivery on the main thread can arrive
    // while Call is still running.
    RegisterHandler(
        [this, callbackTag, pending](const std::string& answer) mutable {
            // The tag is freed before the task completes. The copy that CallCpp runs keeps these
            // captures alive once the map entry is erased.
            DeregisterHandler(callbackTag);
            pending.TrySetResult(answer);
        },
        callbackTag);
    try {
        Call(tag, Internal::CallAsyncRequest{callbackTag, std::string(message)}.ToJson());
    } catch (...) {
        // Nothing will answer a request that was never sent.
        DeregisterHandler(callbackTag);
        pending.TrySetException(std::current_exception());
    }
    return pending.task();
}

void MessageBridge::Close() {
    // Moved out first: what the abandoned tasks free may register or deregister handlers.
    auto handlers = std::move(_handlers);
    _handlers.clear();
    handlers.clear();
}

void MessageBridge::CallCpp(const std::string& tag, const std::string& message) {
    Tap(BridgeMessage::Direction::In, tag, message);
    const auto it = _handlers.find(tag);
    if (it == _handlers.end()) {
        // The tag comes from the native side: it reaches the log escaped.
        throw Runtime::Error("Failed to call handler: " + TextExcerpt::Escape(tag));
    }
    // A copy: a handler may deregister itself (every callback tag does) while it runs.
    const Handler handler = it->second;
    handler(message);
}

void MessageBridge::Tap(BridgeMessage::Direction direction, std::string_view tag, std::string_view text) const {
    if (_tap && !_tap->empty()) {
        _tap->Notify(BridgeMessage{direction, tag, text});
    }
}

} // namespace Quill
