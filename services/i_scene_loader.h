#pragma once
#include <string_view>

#include "services/i_service.h"

namespace Quill {

/// Marker contract of the scene loader service.
class ISceneLoader : public IService {
public:
    static constexpr std::string_view ServiceName = "ISceneLoader";
    std::string_view serviceName() const override { return ServiceName; }
};

} // namespace Quill
