#pragma once
#include <string>

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace Karvo::Content {

/// Versus maps are "Prefabs/Maps/Map1" to "Map5"; the campaign plays "Prefabs/Maps/Map6".
inline constexpr int kVersusMapCount = 5;
inline constexpr int kCampaignMapNumber = 6;

/// Each builds one map (a MapView root with its markers, solid pieces and scenery) under
/// `parent`, or at the scene root when null, and returns its root.
Runtime::GameObject& BuildArenaMap(Runtime::Transform* parent);     ///< Map1: a stadium at sunset.
Runtime::GameObject& BuildRooftopsMap(Runtime::Transform* parent);  ///< Map2: city roofs at night, deadly gaps.
Runtime::GameObject& BuildForestMap(Runtime::Transform* parent);    ///< Map3: wooden ledges over a bramble pit.
Runtime::GameObject& BuildIceCaveMap(Runtime::Transform* parent);   ///< Map4: ice ledges under stalactites.
Runtime::GameObject& BuildLavaPitMap(Runtime::Transform* parent);   ///< Map5: a lava pit around a basalt pillar.
Runtime::GameObject& BuildCastleMap(Runtime::Transform* parent);    ///< Map6: a wide castle courtyard (campaign).

/// Registers MapView::TemplatePath(1) to TemplatePath(6).
void RegisterMaps();

} // namespace Karvo::Content
