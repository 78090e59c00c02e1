#include "content/scenes/props_sandbox_scene.h"

#include "content/maps/map_kit.h"
#include "content/maps/test_map.h"
#include "content/prefabs/fighter_body.h"
#include "content/prefabs/particle_effects.h"
#include "content/prefabs/props.h"
#include "content/scenes/palette.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/weapon_switch_keys.h"
#include "game/controller/follow_controller.h"
#include "game/controller/player_limb_ik.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/explosion.h"
#include "game/ragdoll/follow_mouse.h"
#include "game/ragdoll/grab.h"
#include "game/ragdoll/interact.h"
#include "game/ragdoll/moving_platform.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/key_code.h"
#include "runtime/input/player_input.h"
#include "runtime/io/resources.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/particle_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

namespace {

using Runtime::GameObject;
using Runtime::InputAction;
using Runtime::InputActionType;
using Runtime::InputBinding;
using Runtime::KeyCode;
using Runtime::MouseButton;
using Runtime::GamepadButton;

/// Where the two items lie, beside the orange fighter's start.
constexpr Runtime::Vector2 kGunAt{-7.0F, 0.5F};
constexpr Runtime::Vector2 kClubAt{-4.5F, 0.5F};

/// The hand end of a forearm, in the forearm's units (it hangs from the elbow).
constexpr Runtime::Vector2 kHand{0.0F, -0.6F};

/// The bright burst that shows where an explosion went off.
Runtime::ParticleSystem& AddFlash(GameObject& on) {
    return AddBurst(on, {.color = Runtime::Color::Hex(0xFFB347),
                                  .lifetime = {0.25F, 0.5F},
                                  .speed = {4.0F, 11.0F},
                                  .size = {0.15F, 0.35F},
                                  .count = 40,
                                  .duration = 0.05F,
                                  .endSizeFactor = 0.1F,
                                  .sortingOrder = 70});
}

GameObject& Drop(const char* path, Runtime::Vector2 at) {
    GameObject& item = Runtime::Resources::Instantiate(path);
    item.transform().SetPosition(at);
    return item;
}

void AddControlsHint(Runtime::Scene& scene) {
    Runtime::Transform& canvas = Runtime::UiFactory::CreateCanvas(scene, "PropsHintCanvas").transform();
    Runtime::UiFactory::CreateText(canvas, "Hint",
                                   "Mouse aims  -  E pick up / drop  -  click or F fires  -  Q or right click explodes  -  hold G grabs",
                                   {0.5F, 1.0F}, {0.0F, -36.0F}, {1800.0F, 44.0F}, 28.0F, Palette::Cream);
}

} // namespace

void BuildPropsSandboxScene(Runtime::Scene& scene) {
    const FighterParts orange = BuildSandboxDuellists(scene)[0];
    const FighterBodyParts& body = orange.body;

    // The ball needs no hand, so the right arm is free to hold what is picked up; put away, it
    // does not stop the bullets at the muzzle either.
    constexpr auto kBall = Engine::Entities::WeaponType::Soccer;
    orange.ragdoll->SetWeapon(kBall, orange.ragdoll->weaponList[static_cast<std::size_t>(kBall) - 1]->hp);
    orange.ragdoll->Weapon()->gameObject().SetActive(false);

    // The arm aims at the mouse: the aim target follows the pointer instead of the stick, and the
    // forearm itself points at it, so a held item (along the forearm) does too. Weapons, which
    // lie across the forearm, would aim off by the weapon offset: the weapon keys go.
    orange.follower->SetEnabled(false);
    orange.limbIK->angleOffset = 0.0F;
    if (auto* keys = body.root->GetComponent<WeaponSwitchKeys>()) {
        Runtime::Destroy(*keys);
    }
    auto& aim = orange.follower->gameObject().AddComponent<RagdollCreatures::FollowMouse>();

    GameObject& hold = scene.CreateGameObject("HoldPoint", &body.lowerArmR->transform());
    hold.transform().SetLocalPosition(kHand);
    auto& interact = body.hip->gameObject().AddComponent<RagdollCreatures::Interact>();
    interact.root = body.root;
    interact.parent = &hold;

    const int fighterMask = Runtime::PhysicsLayers::GetMask({kFighterLayer});
    auto& grabLeft = body.lowerArmL->gameObject().AddComponent<RagdollCreatures::Grab>();
    auto& grabRight = body.lowerArmR->gameObject().AddComponent<RagdollCreatures::Grab>();
    grabLeft.grabLayer = grabRight.grabLayer = fighterMask;
    // Hands grab with the hand, not the elbow the forearm hangs from.
    GameObject& leftHand = scene.CreateGameObject("GrabPoint", &body.lowerArmL->transform());
    leftHand.transform().SetLocalPosition(kHand);
    grabLeft.grabPoint = &leftHand;
    grabRight.grabPoint = &hold;

    GameObject& blast = scene.CreateGameObject("Explosion");
    auto& explosion = blast.AddComponent<RagdollCreatures::Explosion>();
    // Wider and softer than the defaults: a blast beside a fighter throws it, one on it nudges it.
    explosion.explosionRadius = 4.0F;
    explosion.explosionForce = 40.0F;
    auto& blastFollow = blast.AddComponent<RagdollCreatures::FollowMouse>();
    Runtime::ParticleSystem& flash = AddFlash(blast);

    Drop(kPropGunPath, kGunAt);
    Drop(kPropClubPath, kClubAt);

    // A lift in the hole: level with the ground at the bottom, it carries whoever stands on it up
    // and back down, out of the line of fire most of the way.
    MapKit kit(nullptr, "PropsMap", {Palette::Gold, Palette::Gold, Palette::Gold});
    kit.MovingLedge("Lift", TestMapLayout::holeLeft, TestMapLayout::holeRight, TestMapLayout::groundTop, {0.0F, 3.5F}, 1.5F);

    auto& input = scene.CreateGameObject("PropsInput").AddComponent<Runtime::PlayerInput>();
    InputAction& point = input.AddAction("Point", InputActionType::Value).AddBinding(InputBinding::PointerPosition());
    point.AddHandler(aim, &RagdollCreatures::FollowMouse::OnMouseMove);
    point.AddHandler(blastFollow, &RagdollCreatures::FollowMouse::OnMouseMove);
    point.AddHandler(interact, &RagdollCreatures::Interact::OnAim);
    input.AddAction("Attack", InputActionType::Button)
        .AddBinding(InputBinding::Mouse(MouseButton::Left))
        .AddBinding(InputBinding::Key('f'))
        .AddBinding(InputBinding::Gamepad(GamepadButton::West, 0))
        .AddHandler(interact, &RagdollCreatures::Interact::OnAttack);
    input.AddAction("Interact", InputActionType::Button)
        .AddBinding(InputBinding::Key(KeyCode::E))
        .AddBinding(InputBinding::Gamepad(GamepadButton::North, 0))
        .AddHandler(interact, &RagdollCreatures::Interact::OnInteract);
    InputAction& explode = input.AddAction("Explode", InputActionType::Button)
                               .AddBinding(InputBinding::Key(KeyCode::Q))
                               .AddBinding(InputBinding::Mouse(MouseButton::Right));
    explode.AddHandler(explosion, &RagdollCreatures::Explosion::OnExplode);
    explode.started.AddListener([flash = Runtime::Ref<Runtime::ParticleSystem>(flash)](const InputAction::CallbackContext&) {
        if (Runtime::ParticleSystem* f = flash.get()) {
            f->Play();
        }
    });
    InputAction& grab = input.AddAction("Grab", InputActionType::Button)
                            .AddBinding(InputBinding::Key(KeyCode::G))
                            .AddBinding(InputBinding::Gamepad(GamepadButton::RightShoulder, 0));
    grab.AddHandler(grabLeft, &RagdollCreatures::Grab::OnGrab);
    grab.AddHandler(grabRight, &RagdollCreatures::Grab::OnGrab);

    AddControlsHint(scene);
}

} // namespace Karvo::Content
