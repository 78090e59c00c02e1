/*
 * Finds and reads text files below one content folder, and builds object trees through registered
 * builders. The folder and the builders share one process-wide registry, so the root has to be set
 * before files are looked up. A lookup first checks the path, then tries it as spelled and with
 * lower-case folders.
 */
#include "runtime/io/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "runtime/core/ascii.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {

struct Registry {
    std::string root;
    std::map<std::string, Resources::Template> templates;
};

Registry& State() {
    // Constructed on the first call, so code running during static initialisation can already use
    // it.
    static Registry r;
    return r;
}

} // namespace

void Resources::SetContentRoot(std::string folder) { State().root = std::move(folder); }

const std::string& Resources::contentRoot() { return State().root; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // FindFile makes the same check but refuses silently; this one gets the refusal logged.
    if (!IsInsideContent(path)) {
        Log::Error("Refusing the resource path '" + path + "': it must stay inside the content folder.");
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> file = FindFile(path, {".json", ".txt"});
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, distinct from the empty optional of a missing one.
    return text.str();
}

bool Resources::IsInsideContent(const std::string& path) {
    // Paths come from code and configs; never let one climb out of the content folder.
    const std::filesystem::path p(path);
    if (p.is_absolute()) {
        return false;
    }
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string Resources::LowerFolders(const std::string& path) {
    const auto lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos) {
        return path;
    }
    return Ascii::ToLower(std::string_view(path).substr(0, lastSlash)) + path.substr(lastSlash);
}

std::optional<std::filesystem::path> Resources::FindFile(const std::string& path,
                                                         std::initializer_list<const char*> extensions) {
    if (!IsInsideContent(path)) {
        return std::nullopt;
    }
    const std::filesystem::path root(State().root);
    std::error_code ec;
    for (const std::string& candidate : {path, LowerFolders(path)}) {
        for (const char* extension : extensions) {
            std::filesystem::path file = root / (candidate + extension);
            // The error_code overload returns false instead of throwing, so a candidate that
            // cannot be examined is skipped.
            if (std::filesystem::is_regular_file(file, ec)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& path, Template builder) { State().templates[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) { return State().templates.count(path) != 0; }

GameObject& Resources::Instantiate(const std::string& path, Transform* parent) {
    auto& templates = State().templates;
    // Uses find because operator[] would insert an empty builder and make HasTemplate true for an
    // unknown path.
    auto it = templates.find(path);
    if (it == templates.end()) {
        throw Error("No template is registered at '" + path + "'.");
    }
    return it->second(parent);
}

} // namespace Runtime
