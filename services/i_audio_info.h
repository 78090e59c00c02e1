#pragma once
#include <string>

namespace Quill {

/// One entry of the sound table: where the clip lives and how loud it plays.
class IAudioInfo {
public:
    virtual ~IAudioInfo() = default;
    /// Resource path of the clip ("Audio/Tap").
    virtual const std::string& Path() const = 0;
    /// 0..1.
    virtual float Volume() const = 0;
};

} // namespace Quill
