#pragma once

namespace Runtime {
class Transform;
} // namespace Runtime

namespace Karvo::UI {
class LevelSceneBase;
} // namespace Karvo::UI

namespace Karvo::Content {

/// The campaign match's potions: a BoosterController for `scene` and, bottom right on `hud`, a
/// round button per potion (its flask, a count badge, and a bar for the time its effect has left).
void BuildBoosterHud(Runtime::Transform& hud, UI::LevelSceneBase& scene);

} // namespace Karvo::Content
