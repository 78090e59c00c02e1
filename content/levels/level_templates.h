#pragma once

namespace Karvo::Content {

/// Registers "Prefabs/Levels/levelCampaign" (a LevelViewCampaign with its CampaignController, a
/// map container and the player's fighter) and "Prefabs/Levels/levelVesus" (a LevelViewVesus with
/// a map container, the player's fighter, the second player's and the CPU's).
void RegisterLevelTemplates();

} // namespace Karvo::Content
