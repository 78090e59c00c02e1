#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/task.h"

namespace Quill {

/// The one channel to the native layer: text messages under string tags. Main thread only.
class IMessageBridge {
public:
    /// Takes the text of a message that arrived under the handler's tag.
    using Handler = std::function<void(const std::string& message)>;

    virtual ~IMessageBridge() = default;
    /// Throws "Failed to register handler: " + tag when `tag` already has one.
    virtual void RegisterHandler(Handler handler, std::string tag) = 0;
    /// Sends synchronously; the native side's answer (may be empty).
    virtual std::string Call(std::string_view tag, std::string_view message) = 0;
    /// Sends under a one-time callback tag; completes with the answer that comes back under it.
    virtual Task<std::string> CallAsync(std::string_view tag, std::string_view message) = 0;
};

} // namespace Quill
