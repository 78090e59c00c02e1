#pragma once

namespace Quill {

/// Marker of every plugin the plugin manager creates. A plugin interface names its native side
/// with `static constexpr std::string_view PluginName`.
class IPlugin {
public:
    virtual ~IPlugin() = default;
};

} // namespace Quill
