#pragma once

namespace Runtime {
class Scene;
} // namespace Runtime

namespace Karvo::Content {

/// The versus set-up screen "VesusScene" with its VesusScene controller.
void BuildVesusMenuScene(Runtime::Scene& scene);

} // namespace Karvo::Content
