#include "services/native/message_bridge_impl_native.h"

#include <exception>

#include "runtime/core/log.h"
#include "services/native/native_bindings.h"
#include "services/thread.h"

namespace Quill::Internal {

/// The object the native side calls back. It may outlive the bridge (the native side keeps it), so
/// it holds the delivery function and checks it on the main thread, where it is also cleared.
class MessageBridgeCallback : public IMessageBridgeCallback,
                              public std::enable_shared_from_this<MessageBridgeCallback> {
public:
    explicit MessageBridgeCallback(MessageBridgeImplNative::Deliver deliver) : _deliver(std::move(deliver)) {}

    void callCpp(std::string_view tag, std::string_view message) override {
        try {
            Thread::RunOnLibraryThread(
                [self = shared_from_this(), tag = std::string(tag), message = std::string(message)] {
                    self->Deliver(tag, message);
                });
        } catch (const std::exception& e) {
            // Delivered at once on the main thread and failed: the failure stops here, it must not
            // unwind into the native caller.
            Runtime::Log::Error(std::string("MessageBridge: delivery of \"") + std::string(tag) + "\" failed: " + e.what());
        }
    }

    /// Main thread.
    void Detach() { _deliver = nullptr; }

private:
    void Deliver(const std::string& tag, const std::string& message) {
        if (!_deliver) {
            Runtime::Log::Warning("MessageBridge: a message under \"" + tag + "\" arrived after its bridge was gone; dropped.");
            return;
        }
        _deliver(tag, message);
    }

    MessageBridgeImplNative::Deliver _deliver;
};

MessageBridgeImplNative::MessageBridgeImplNative(Deliver deliver)
    : _native(NativeBindings::messageBridge()), _callback(std::make_shared<MessageBridgeCallback>(std::move(deliver))) {
    if (_native != nullptr) {
        _native->Initialize(_callback);
    }
}

MessageBridgeImplNative::~MessageBridgeImplNative() { _callback->Detach(); }

std::string MessageBridgeImplNative::Call(std::string_view tag, std::string_view message) {
    if (_native == nullptr) {
        if (!_warnedMissing) {
            _warnedMissing = true;
            Runtime::Log::Info("MessageBridge: no native bridge is installed; every call answers empty.");
        }
        return {};
    }
    return _native->Call(tag, message);
}

} // namespace Quill::Internal
