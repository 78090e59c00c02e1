#pragma once
#include <cstdint>

#include "runtime/core/component.h"

namespace Runtime {
class Scene;
} // namespace Runtime

namespace Karvo::UI {

/// Marks a screen's popup container: every popup of the scene is placed under it. Each menu and
/// match scene holds one; code finds it through the scene, never through a static. Main thread.
class PopupLayer : public Runtime::Component {
public:
    /// The popup layer of `scene`, or null when it has none.
    static PopupLayer* Of(const Runtime::Scene& scene);
    /// The popup layer of the running engine's active scene, or null.
    static PopupLayer* Current();

    /// How many popups are shown under this layer (other objects under it do not count).
    std::int32_t ShownCount() const;
};

} // namespace Karvo::UI
