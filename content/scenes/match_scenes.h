#pragma once

namespace Runtime {
class Scene;
} // namespace Runtime

namespace Karvo::Content {

/// "LevelSceneCampaign": the campaign match with one joystick and the enemy counter.
void BuildLevelSceneCampaign(Runtime::Scene& scene);
/// "LevelSceneVesus": the versus match with a joystick on each side.
void BuildLevelSceneVesus(Runtime::Scene& scene);

} // namespace Karvo::Content
