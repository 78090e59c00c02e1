#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/i_message_bridge.h"

namespace Quill {

namespace Internal {
class MessageBridgeImplNative;
}

/// The message bridge over the installed native bridge class. Construction registers the callback
/// object with the native side; answers it delivers reach `CallCpp` on the main thread.
class MessageBridge : public IMessageBridge {
public:
    MessageBridge();
    ~MessageBridge() override;
    MessageBridge(const MessageBridge&) = delete;
    MessageBridge& operator=(const MessageBridge&) = delete;

    void RegisterHandler(Handler handler, std::string tag) override;
    /// Throws "Failed to deregister handler: " + tag when `tag` has none.
    void DeregisterHandler(std::string_view tag);
    std::string Call(std::string_view tag, std::string_view message) override;
    /// The callback tag is `tag` followed by the call counter in decimal ("Platform_testConnection0").
    Task<std::string> CallAsync(std::string_view tag, std::string_view message) override;
    /// Delivery (main thread): runs the handler of `tag`; throws "Failed to call handler: " + tag
    /// when there is none.
    void CallCpp(const std::string& tag, const std::string& message);

private:
    std::uint32_t _callbackCounter = 0;
    std::map<std::string, Handler, std::less<>> _handlers;
    std::unique_ptr<Internal::MessageBridgeImplNative> _impl;
};

} // namespace Quill
