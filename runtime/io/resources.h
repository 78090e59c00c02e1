#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace Runtime {

class GameObject;
class Transform;

/// Resources by path: text files under the content folder and registered templates.
/// Paths have no extension ("Configs/enemy_strategy"). Main thread only.
class Resources {
public:
    /// Builds a template's object tree under `parent` (or at the scene root) and returns its root.
    using Template = std::function<GameObject&(Transform* parent)>;

    /// Folder that holds the text resources; set once by the app (tests point it at fixtures).
    static void SetContentRoot(std::string folder);
    static const std::string& contentRoot();

    /// The text of `path` + ".json" or ".txt" under the content root; empty when there is no such file.
    static std::optional<std::string> LoadText(const std::string& path);

    /// False for a path that could climb out of the content folder (absolute, or with a ".." part).
    static bool IsInsideContent(const std::string& path);
    /// `path` with its folder names in lower case, as content folders are on disk ("Audio/Tap" →
    /// "audio/Tap"); the file name keeps its case.
    static std::string LowerFolders(const std::string& path);
    /// The first regular file under the content root named `path` + one of `extensions`, tried
    /// in order on the path as written, then on LowerFolders(path). Empty when there is none or the
    /// path is not inside the content folder; logs nothing, so callers say what was missing.
    static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                         std::initializer_list<const char*> extensions);

    static void RegisterTemplate(const std::string& path, Template builder);
    static bool HasTemplate(const std::string& path);
    /// Instantiates a registered template; throws Runtime::Error for an unknown path.
    static GameObject& Instantiate(const std::string& path, Transform* parent = nullptr);
};

} // namespace Runtime
