#include "runtime/io/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {

struct Registry {
    std::string root;
    std::map<std::string, Resources::Template> templates;
};

Registry& State() {
    static Registry r;
    return r;
}

bool IsSafeRelative(const std::string& path) {
    // Resource paths come from code and configs; never let one climb out of the content folder.
    const std::filesystem::path p(path);
    if (p.is_absolute()) {
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

void Resources::SetContentRoot(std::string folder) { State().root = std::move(folder); }

const std::string& Resources::contentRoot() { return State().root; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!IsSafeRelative(path)) {
        Log::Error("Refusing the resource path '" + path + "': it must stay inside the content folder.");
        return std::nullopt;
    }
    for (const char* ext : {".json", ".txt"}) {
        const std::filesystem::path file = std::filesystem::path(State().root) / (path + ext);
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& path, Template builder) { State().templates[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) { return State().templates.count(path) != 0; }

GameObject& Resources::Instantiate(const std::string& path, Transform* parent) {
    auto& templates = State().templates;
    auto it = templates.find(path);
    if (it == templates.end()) {
        throw Error("No template is registered at '" + path + "'.");
    }
    return it->second(parent);
}

} // namespace Runtime
