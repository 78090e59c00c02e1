#pragma once

namespace Runtime {
class Scene;
} // namespace Runtime

namespace Karvo::Content {

/// The campaign set-up screen "CampaignScene" with its CampaignScene controller.
void BuildCampaignMenuScene(Runtime::Scene& scene);

} // namespace Karvo::Content
