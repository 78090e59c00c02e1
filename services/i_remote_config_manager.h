#pragma once
#include <string>
#include <string_view>

#include "services/i_service.h"

namespace Quill {

/// Remotely tunable configuration texts with built-in defaults.
class IRemoteConfigManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIRemoteConfigManager";
    std::string_view serviceName() const override { return ServiceName; }
    /// The active value of `key` (the remote one once activated, else the built-in default).
    virtual std::string GetString(const std::string& key) = 0;
};

} // namespace Quill
