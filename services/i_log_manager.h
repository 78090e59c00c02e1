#pragma once
#include <string_view>

#include "services/i_service.h"

namespace Quill {

class ILogManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillILogManager";
    std::string_view serviceName() const override { return ServiceName; }
    /// The caller passes its own member name, source file and line.
    virtual void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                     int sourceLineNumber) = 0;
};

} // namespace Quill
