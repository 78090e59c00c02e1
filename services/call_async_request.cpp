/*
 * Converts an asynchronous call's tag and message to JSON text and back. Parse checks the object,
 * then the tag, then the message, and stops at the first one that fails, so error describes that
 * one.
 */
#include "services/call_async_request.h"

#include <nlohmann/json.hpp>

#include "services/wire_json.h"

namespace Quill::Internal {

std::string CallAsyncRequest::ToJson() const {
    nlohmann::ordered_json j;
    j["callback_tag"] = callback_tag;
    j["message"] = message;
    return WireJson::Dump(j);
}

std::optional<CallAsyncRequest> CallAsyncRequest::Parse(std::string_view text, std::string& error) {
    constexpr std::string_view record = "CallAsyncRequest";
    const auto j = WireJson::ParseObject(text, record, error);
    if (!j) {
        return std::nullopt;
    }
    auto callbackTag = WireJson::String(*j, "callback_tag", record, error);
    if (!callbackTag) {
        return std::nullopt;
    }
    // Only the tag must be non-empty, as the answer is matched by it; an empty message is
    // accepted.
    if (callbackTag->empty()) {
        error = "CallAsyncRequest: \"callback_tag\" is empty.";
        return std::nullopt;
    }
    auto message = WireJson::String(*j, "message", record, error);
    if (!message) {
        return std::nullopt;
    }
    return CallAsyncRequest{std::move(*callbackTag), std::move(*message)};
}

} // namespace Quill::Internal
