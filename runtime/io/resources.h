#pragma once
#include <functional>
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

    static void RegisterTemplate(const std::string& path, Template builder);
    static bool HasTemplate(const std::string& path);
    /// Instantiates a registered template; throws Runtime::Error for an unknown path.
    static GameObject& Instantiate(const std::string& path, Transform* parent = nullptr);
};

} // namespace Runtime
