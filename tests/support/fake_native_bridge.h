#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/native/native_bindings.h"

namespace KarvoTest {

/// A native bridge that answers from a table by tag, records every call and keeps the library's
/// callback object so a test can deliver messages as the native side would.
class FakeNativeBridge : public Quill::Internal::IMessageBridgeNative {
public:
    struct Sent {
        std::string tag;
        std::string message;
    };

    void Initialize(std::shared_ptr<Quill::Internal::IMessageBridgeCallback> cb) override {
        ++initializeCount;
        callback = std::move(cb);
        if (onInitialize) {
            onInitialize();
        }
    }
    std::string Call(std::string_view tag, std::string_view message) override {
        sent.push_back({std::string(tag), std::string(message)});
        if (const auto it = answers.find(std::string(tag)); it != answers.end()) {
            return it->second(message);
        }
        return {};
    }
    void Answer(std::string tag, std::string text) {
        answers[std::move(tag)] = [text = std::move(text)](std::string_view) { return text; };
    }

    std::map<std::string, std::function<std::string(std::string_view)>> answers;
    std::vector<Sent> sent;
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback;
    std::function<void()> onInitialize;
    int initializeCount = 0;
};

} // namespace KarvoTest
