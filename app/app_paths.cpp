/*
 * Works out where the program keeps its data, finds its content and loads its font. Each lookup
 * tries candidates in a fixed order and returns the first that fits. ResolveDataDir only builds a
 * path, while PrepareDataDir touches the disk and reports failure as text rather than by throwing.
 */
#include "app/app_paths.h"

#include <cstdlib>
#include <filesystem>

namespace Karvo::App {

namespace fs = std::filesystem;

std::string ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) {
        return requested;
    }
    // A variable that is set but empty counts as unset; joining it would give the relative path
    // "karvo".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (fs::path(xdg) / "karvo").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "karvo").string();
    }
    return "karvo-data";
}

std::string PrepareDataDir(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // A file in the way, or a device, fails here too (create_directories wants a folder).
    return ec ? "cannot create the data folder " + dataDir + ": " + ec.message() : std::string();
}

std::string ResolveContentDir(const char* argv0) {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    // A bare argv0 has no parent folder, which leaves the relative path "content".
    const fs::path beside = (ec ? fs::path(argv0).parent_path() : exe.parent_path()) / "content";
    if (fs::is_directory(beside / "configs", ec)) {
        return beside.string();
    }
    return KARVO_CONTENT_DIR;
}

std::string ResolveFontPath() {
    for (const char* candidate : {KARVO_FONT_PATH, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (fs::exists(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

} // namespace Karvo::App
