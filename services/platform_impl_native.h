/*
 * Declares the platform queries that go over a shared message bridge; all but the connection test
 * return their answer directly.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "services/task.h"

namespace Quill {
class IMessageBridge;
}

namespace Quill::Internal {

/// Platform's queries as bridge calls over the native side.
class PlatformImplNative {
public:
    explicit PlatformImplNative(std::shared_ptr<IMessageBridge> bridge);

    std::string GetVersionName();
    std::string GetVersionCode();
    float GetDensity();
    std::pair<int, int> GetViewSize();
    Task<bool> TestConnection(std::string hostName, float timeOut);

private:
    IMessageBridge& Bridge();

    // May be null: the constructor does not check it, Bridge() does.
    std::shared_ptr<IMessageBridge> _bridge;
};

} // namespace Quill::Internal
