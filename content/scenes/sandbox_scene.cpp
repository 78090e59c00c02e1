/*
 * Builds the sandbox from the camera and map through to the fighters and the F2 switch. The map
 * comes before the fighters because each of them is handed its bottom marker, and the canvas
 * before the duellists because their pads are built under it. Duellists get a pad and weapon keys,
 * targets only a weapon. The duellists' parts are returned so that another scene can build on
 * them.
 */
#include "content/scenes/sandbox_scene.h"

#include <array>
#include <cstddef>

#include "content/maps/test_map.h"
#include "content/prefabs/fighter_variants.h"
#include "content/scenes/palette.h"
#include "content/scenes/weapon_switch_keys.h"
#include "content/ui/joy_pad_template.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/manager/level_manager.h"
#include "game/ragdoll/ragdoll_switcher.h"
#include "game/ui/joy_pad.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/input/key_code.h"
#include "runtime/input/player_input.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;

// Looks by name at the map's direct children only, and the first match wins. Without a match the
// result is nullptr, which Arm hands on unchanged.
Runtime::GameObject* FindBottomMarker(const Runtime::GameObject& map) {
    for (Runtime::Transform* child : map.transform().children()) {
        if (child->gameObject().name() == "BottomLocation") {
            return &child->gameObject();
        }
    }
    return nullptr;
}

/// Holds `kind` with the weapon's own health (the sandbox has no saved levels to add) and dies
/// below the map's bottom.
void Arm(const FighterParts& fighter, WeaponType kind, Runtime::GameObject* bottom) {
    // Weapon kinds count from 1 and weaponList from 0, hence the minus one. The kind must be a
    // real one: a value of 0 would wrap round to a huge index.
    fighter.ragdoll->SetWeapon(kind, fighter.ragdoll->weaponList[static_cast<std::size_t>(kind) - 1]->hp);
    fighter.controller->SetBottomLocation(bottom);
}

// Positions below are given for the feet, but a fighter is placed by its root, so {-10, 1} becomes
// {-10, 1 + FighterRootHeight()}.
Runtime::Vector2 Root(Runtime::Vector2 feet) { return {feet.x, feet.y + FighterRootHeight()}; }

} // namespace

void BuildSandboxScene(Runtime::Scene& scene) { BuildSandboxDuellists(scene); }

std::array<FighterParts, 2> BuildSandboxDuellists(Runtime::Scene& scene) {
    using Runtime::GameObject;
    GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject.transform().SetPosition(TestMapLayout::viewCentre);
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    camera.orthographicSize = TestMapLayout::viewHalfHeight;
    camera.backgroundColor = Palette::Night;

    GameObject* bottom = FindBottomMarker(BuildTestMap(nullptr));

    // The versus pads: each side's keys, touch and game controller play its own stick.
    Runtime::Transform& pads = Runtime::UiFactory::CreateCanvas(scene, "JoyPadCanvas").transform();
    // Named locals, because Duellist keeps its pad by reference and the loop below still reads
    // both.
    const JoyPadLayout left = LeftPlayerPad();
    const JoyPadLayout right = RightPlayerPad();

    struct Duellist {
        Runtime::Vector2 feet;
        FactionType faction;
        Runtime::Color color;
        const JoyPadLayout& pad;
        WeaponType weapon;
        WeaponSwitchKeys::Keys keys;
    };
    // The order matters to callers: the returned array follows it, left duellist first.
    const std::array<Duellist, 2> duellists{{
        {{-10.0F, 1.0F}, FactionType::Ally, Palette::Ember, left, WeaponType::Sword, WeaponSwitchKeys::kLeftHand},
        {{10.0F, 1.0F}, FactionType::Enemy, Palette::Sky, right, WeaponType::Axe, WeaponSwitchKeys::kRightHand},
    }};
    std::array<FighterParts, 2> built;
    for (std::size_t i = 0; i < duellists.size(); ++i) {
        const Duellist& d = duellists[i];
        const FighterParts fighter = BuildJoystickFighter(nullptr, Root(d.feet), d.faction, d.color);
        built[i] = fighter;
        fighter.ragdoll->SetJoyStick(&BuildJoyPad(pads, d.pad));
        Arm(fighter, d.weapon, bottom);
        auto& weapons = fighter.body.root->AddComponent<WeaponSwitchKeys>();
        weapons.fighter = fighter.ragdoll;
        weapons.keys = d.keys;
    }

    // Targets on the ledges, standing by for either side; the arms keep the body's resting pose.
    struct Target {
        Runtime::Vector2 feet;
        Runtime::Color color;
        WeaponType weapon;
    };
    const std::array<Target, 2> targets{{
        {{0.0F, 9.0F}, Palette::Gold, WeaponType::Lancer},
        {{9.0F, 6.0F}, Runtime::Color::Hex(0x7BD389), WeaponType::Spear},
    }};
    // Targets are built without a joystick, pad or weapon keys, so nothing here steers them. Their
    // feet start at heights 9 and 6, against 1 for the duellists.
    for (const Target& t : targets) {
        Arm(BuildFighter(nullptr, Root(t.feet), FactionType::Unknown, t.color), t.weapon, bottom);
    }

    GameObject& switcherObject = scene.CreateGameObject("RagdollSwitcher");
    auto& switcher = switcherObject.AddComponent<RagdollCreatures::RagdollSwitcher>();
    // The handler is bound to the switcher itself, so that component has to be added first.
    switcherObject.AddComponent<Runtime::PlayerInput>()
        .AddAction("RagdollSwitch", Runtime::InputActionType::Button)
        .AddBinding(Runtime::InputBinding::Key(Runtime::KeyCode::F2))
        .AddHandler(switcher, &RagdollCreatures::RagdollSwitcher::OnRagdollSwitch);
    return built;
}

} // namespace Karvo::Content
