// The message bridge's wire records and deliveries, fed arbitrary bytes as a broken or hostile
// native side could send them. Parsers either read a record or give a reason; whatever
// they read writes and reads back unchanged; a delivery under any tag either reaches its handler or
// is refused with an error, and an asynchronous call always puts a readable record on the wire.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "native/tcp_probe.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/errors.h"
#include "services/call_async_request.h"
#include "services/message_bridge.h"
#include "services/native/native_bindings.h"
#include "services/platform.h"
#include "services/test_connection_request.h"
#include "services/text_excerpt.h"
#include "services/thread.h"
#include "services/view_size_response.h"

namespace {

using Quill::Internal::CallAsyncRequest;
using Quill::Internal::TestConnectionRequest;
using Quill::Internal::ViewSizeResponse;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

/// Reads every asynchronous request it is sent and answers it at once, on the calling (main)
/// thread, with the message it carried.
class EchoNative : public Quill::Internal::IMessageBridgeNative {
public:
    void Initialize(std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback) override {
        _callback = std::move(callback);
    }
    std::string Call(std::string_view, std::string_view message) override {
        std::string error;
        const auto request = CallAsyncRequest::Parse(message, error);
        Require(request.has_value()); // what the bridge writes always reads back
        lastCallbackTag = request->callback_tag;
        _callback->callCpp(request->callback_tag, request->message);
        return {};
    }
    /// Delivers as the native side would.
    void Send(std::string_view tag, std::string_view message) { _callback->callCpp(tag, message); }

    std::string lastCallbackTag;

private:
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> _callback;
};

struct World {
    Runtime::GameLoop engine;
    EchoNative native;
    World() {
        Quill::Internal::NativeBindings::InstallMessageBridge(&native);
        Quill::Thread::Initialize();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

/// Whether `text` survives the wire unchanged (valid UTF-8 is written as is, the rest replaced).
bool SurvivesTheWire(std::string_view text) {
    std::string error;
    const auto back = CallAsyncRequest::Parse(CallAsyncRequest{"t", std::string(text)}.ToJson(), error);
    return back && back->message == text;
}

void ParseRecords(std::string_view text) {
    std::string error;
    if (const auto r = CallAsyncRequest::Parse(text, error)) {
        const auto back = CallAsyncRequest::Parse(r->ToJson(), error);
        Require(back && back->callback_tag == r->callback_tag && back->message == r->message);
    } else {
        Require(!error.empty());
    }
    error.clear();
    if (const auto r = ViewSizeResponse::Parse(text, error)) {
        Require(r->width >= 0 && r->height >= 0);
        const auto back = ViewSizeResponse::Parse(r->ToJson(), error);
        Require(back && back->width == r->width && back->height == r->height);
    } else {
        Require(!error.empty());
    }
    error.clear();
    if (const auto r = TestConnectionRequest::Parse(text, error)) {
        const auto back = TestConnectionRequest::Parse(r->ToJson(), error);
        Require(back && back->host_name == r->host_name && back->time_out == r->time_out);
    } else {
        Require(!error.empty());
    }
    error.clear();
    if (!Quill::Platform::ParseDensity(text, error)) {
        Require(!error.empty());
    }
    if (const auto endpoint = Karvo::Native::TcpProbe::ParseEndpoint(text)) {
        Require(!endpoint->host.empty() && endpoint->port != 0);
    }
}

void Deliver(std::string_view tag, std::string_view message) {
    World& world = TheWorld();
    Quill::MessageBridge bridge;
    std::string echoed;
    bool echoRan = false;
    bridge.RegisterHandler(
        [&](const std::string& m) {
            echoed = m;
            echoRan = true;
        },
        "Echo");

    // Straight to the delivery function: a handler runs, or it is refused with the tag.
    try {
        bridge.CallCpp(std::string(tag), std::string(message));
        Require(tag == "Echo" && echoed == message);
    } catch (const Runtime::Error& e) {
        // The tag reaches the message escaped (it comes from the native side).
        Require(tag != "Echo" && std::string_view(e.what()) == "Failed to call handler: " + Quill::TextExcerpt::Escape(tag));
    }

    // Through the native callback on the main thread: runs at once and never throws back into
    // the native side, whatever the tag.
    echoRan = false;
    try {
        world.native.Send(tag, message);
    } catch (...) {
        Require(false);
    }
    Require(echoRan == (tag == "Echo"));

    // An asynchronous round trip: the record on the wire reads back, and when the tag survives the
    // trip (valid UTF-8) the answer completes the call with the message.
    world.native.lastCallbackTag.clear();
    auto task = bridge.CallAsync(tag, message);
    Require(!world.native.lastCallbackTag.empty());
    if (SurvivesTheWire(tag) && SurvivesTheWire(message)) {
        Require(task.IsCompleted() && task.Result() == message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    ParseRecords(text);
    // Tag and message split at the first NUL byte.
    const auto split = text.find('\0');
    if (split == std::string_view::npos) {
        Deliver(text, "");
    } else {
        Deliver(text.substr(0, split), text.substr(split + 1));
    }
    return 0;
}
