#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quill::Internal {

class IMessageBridgeNative;
class MessageBridgeCallback;

/// The message bridge's binding to the installed native bridge class. Registers a callback object
/// that moves every native delivery onto the main thread before `deliver` runs.
class MessageBridgeImplNative {
public:
    /// `deliver` runs on the main thread only, and never after this binding is gone.
    using Deliver = std::function<void(const std::string& tag, const std::string& message)>;

    explicit MessageBridgeImplNative(Deliver deliver);
    ~MessageBridgeImplNative();
    MessageBridgeImplNative(const MessageBridgeImplNative&) = delete;
    MessageBridgeImplNative& operator=(const MessageBridgeImplNative&) = delete;

    /// The native answer; empty when no native bridge is installed.
    std::string Call(std::string_view tag, std::string_view message);

private:
    IMessageBridgeNative* _native;
    std::shared_ptr<MessageBridgeCallback> _callback;
    bool _warnedMissing = false;
};

} // namespace Quill::Internal
