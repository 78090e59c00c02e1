#include "content/scenes/sandbox_scene.h"

#include <array>
#include <utility>

#include "content/maps/test_map.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/palette.h"
#include "game/manager/level_manager.h"
#include "game/ragdoll/ragdoll_switcher.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"

namespace Karvo::Content {

namespace {

SandboxFighterHook& Hook() {
    static SandboxFighterHook hook;
    return hook;
}

} // namespace

void SetSandboxFighterHook(SandboxFighterHook hook) { Hook() = std::move(hook); }

void BuildSandboxScene(Runtime::Scene& scene) {
    using Runtime::GameObject;
    GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject.transform().SetPosition(TestMapLayout::viewCentre);
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    camera.orthographicSize = TestMapLayout::viewHalfHeight;
    camera.backgroundColor = Palette::Night;

    // No saved progress here: weapons hit with their raw values, as in a versus duel.
    Manager::LevelManager::currentMode = Manager::LevelManager::GameMode::Vesus;
    BuildTestMap(nullptr);

    // The two duellists on the ground at either end, and two targets dropped onto ledges.
    struct Drop {
        Runtime::Vector2 feet;
        Runtime::Color color;
    };
    const std::array<Drop, 4> drops{{
        {{-10.0F, 1.0F}, Palette::Ember},
        {{10.0F, 1.0F}, Palette::Sky},
        {{0.0F, 9.0F}, Palette::Gold},
        {{9.0F, 6.0F}, Runtime::Color::Hex(0x7BD389)},
    }};
    int index = 0;
    for (const Drop& d : drops) {
        FighterBodyParts parts = BuildFighterBody(nullptr, {d.feet.x, d.feet.y + FighterRootHeight()}, d.color);
        if (Hook()) {
            Hook()(parts, index);
        }
        ++index;
    }

    scene.CreateGameObject("RagdollSwitcher").AddComponent<RagdollCreatures::RagdollSwitcher>();
}

} // namespace Karvo::Content
