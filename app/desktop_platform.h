#pragma once
#include <memory>
#include <string>

namespace Karvo::App {

/// The desktop stand-ins for the platform (native layer, Facebook and Firebase SDKs), installed
/// where the library looks for them while this object lives, and removed again with it.
class DesktopPlatform {
public:
    struct Settings {
        /// Folder for the SDK stand-ins' files; empty keeps them in memory.
        std::string dataDir;
        bool headless = true;
        /// Remote-configuration source (http://, https:// or file:); empty: fetches fail at once.
        std::string remoteConfig;
    };

    explicit DesktopPlatform(const Settings& settings);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Stops native work that answers through the engine (connection checks, remote-configuration
    /// downloads); call before the engine goes.
    void StopNativeWork();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace Karvo::App
