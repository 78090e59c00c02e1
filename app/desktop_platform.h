#pragma once
#include <memory>
#include <string>

#include "services/firebase/i_firebase_app.h"

namespace Runtime {
class GameLoop;
class Preferences;
} // namespace Runtime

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
        /// The sandbox ad networks' script file; empty, unreadable or unsound: every network fills.
        std::string adsSandbox;
        /// An ads configuration document for this launch; empty, unreadable or unusable: the
        /// remote or packaged one.
        std::string adsConfig;
        /// Where bridge messages are recorded; empty: nowhere.
        std::string bridgeLog;
        /// What the Firebase dependency check answers; a non-empty failure text makes it fail instead.
        Quill::Internal::DependencyStatus firebaseStatus = Quill::Internal::DependencyStatus::Available;
        std::string firebaseFailure;
    };

    explicit DesktopPlatform(const Settings& settings);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Stops native work that answers through the engine (connection checks, remote-configuration
    /// downloads); call before the engine goes.
    void StopNativeWork();
    /// Draws the sandbox ad networks' banners and test ad over the game (the last of the display's
    /// passes) and lets the test ad take the pointers while it is up.
    void AddAdOverlay(Runtime::GameLoop& engine);
    /// Installs the analytics SDK over the engine's preferences database (kept alive while installed).
    void InstallAnalytics(std::shared_ptr<Runtime::Preferences> preferences);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace Karvo::App
