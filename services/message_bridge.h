#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/i_message_bridge.h"
#include "services/message_tap.h"

namespace Quill {

namespace Internal {
class MessageBridgeImplNative;
}

/// The message bridge over the installed native bridge class. Construction registers the callback
/// object with the native side; answers it delivers reach `CallCpp` on the main thread. Every
/// message in and out is shown to the tap's observers, when there is a tap.
class MessageBridge : public IMessageBridge {
public:
    explicit MessageBridge(std::shared_ptr<const MessageTap> tap = nullptr);
    ~MessageBridge() override;
    MessageBridge(const MessageBridge&) = delete;
    MessageBridge& operator=(const MessageBridge&) = delete;

    void RegisterHandler(Handler handler, std::string tag) override;
    /// Throws "Failed to deregister handler: " + tag when `tag` has none.
    void DeregisterHandler(std::string_view tag);
    std::string Call(std::string_view tag, std::string_view message) override;
    /// The callback tag is `tag` followed by the call counter in decimal ("Platform_testConnection0").
    Task<std::string> CallAsync(std::string_view tag, std::string_view message) override;
    /// Drops every handler (end of a session): answers still awaited will never come, so their
    /// tasks are abandoned and whatever waits on them is freed, even where it holds this bridge.
    void Close();
    /// Delivery (main thread): runs the handler of `tag`; throws "Failed to call handler: " + tag
    /// when there is none.
    void CallCpp(const std::string& tag, const std::string& message);

private:
    std::uint32_t _callbackCounter = 0;
    std::map<std::string, Handler, std::less<>> _handlers;
    void Tap(BridgeMessage::Direction direction, std::string_view tag, std::string_view text) const;

    std::shared_ptr<const MessageTap> _tap;
    std::unique_ptr<Internal::MessageBridgeImplNative> _impl;
};

} // namespace Quill
