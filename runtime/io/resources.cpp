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

/// The path with every folder name in lower case; the file name keeps its case.
std::string LowerFolders(const std::string& path) {
    std::string out = path;
    const auto lastSlash = out.rfind('/');
    if (lastSlash == std::string::npos) {
        return out;
    }
    for (std::size_t i = 0; i < lastSlash; ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z') {
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

void Resources::SetContentRoot(std::string folder) { State().root = std::move(folder); }

const std::string& Resources::contentRoot() { return State().root; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!IsSafeRelative(path)) {
        Log::Error("Refusing the resource path '" + path + "': it must stay inside the content folder.");
        return std::nullopt;
    }
    // Content folders are lower case on disk ("Configs/enemy_strategy" → configs/enemy_strategy.json).
    for (const std::string& candidate : {path, LowerFolders(path)}) {
        for (const char* ext : {".json", ".txt"}) {
            const std::filesystem::path file = std::filesystem::path(State().root) / (candidate + ext);
            std::ifstream in(file, std::ios::binary);
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                return text.str();
            }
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
