/*
 * Assembles five ready-made fighters from the shared BuildFighter and registers each under its
 * resource path. A registered template passes its parent's position to one of the builders here.
 * The builder chooses CPU or joystick control by handing BuildFighter two factories, one for the
 * locomotion and one for the aim follower. Anything specific to a variant, such as the outline,
 * the crown, the boss scale or the enemy palette, is applied to the finished fighter, because it
 * needs the limbs and components BuildFighter has made.
 */
#include "content/prefabs/fighter_variants.h"

#include <iterator>
#include <vector>

#include "content/scenes/palette.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/follow_joy_stick.h"
#include "game/controller/follow_player.h"
#include "game/controller/player_controller.h"
#include "game/entities/fighter_look.h"
#include "game/entities/ragdoll.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/io/resources.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Engine::Entities::FactionType;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

// One colour family per role, so a duel or a crowd reads at a glance: the player's side is blue,
// regular enemies go through warm oranges, reds and ambers in three builds, the boss is magenta.
constexpr Color kPlayerColor = Palette::Sky;
constexpr Color kEnemyColor = Palette::Ember;
constexpr Color kEnemyPalette[] = {Palette::Ember,          Color::Hex(0xE04A3A), Color::Hex(0xF2A83A),
                                   Color::Hex(0xC0563A),    Color::Hex(0xFF8F6B), Color::Hex(0xD98A1E)};
// Limb thickness of the builds: plain, heavy, wiry.
constexpr float kEnemyBuilds[] = {1.0F, 1.3F, 0.8F};
constexpr Color kBossColor = Color::Hex(0xB8336A);
constexpr Color kPlayer2Color = Palette::Gold;
constexpr Color kCpuColor = Color::Hex(0x6BCB77);
constexpr Color kCrownRim = Color::Hex(0x8A5A00);
constexpr Color kPlayerOutline = Color::Hex(0xF4F8FF);
// Of a limb's thickness.
constexpr float kPlayerOutlineShare = 0.12F;
// Over the head and the front arm.
constexpr int kCrownOrder = 19;

// Returns a factory, not a component, since the root it will be added to exists only once
// BuildFighter runs. The lambdas capture nothing, so the result may outlive this call.
AddLocomotion Locomotion(bool cpu) {
    if (cpu) {
        return [](GameObject& root) -> Controller::RagdollController& {
            return root.AddComponent<Controller::EnemyController>();
        };
    }
    return [](GameObject& root) -> Controller::RagdollController& {
        return root.AddComponent<Controller::PlayerController>();
    };
}

AddAimFollower Follower(bool cpu) {
    if (cpu) {
        return [](GameObject& aim, Ragdoll& fighter) -> Controller::FollowController& {
            auto& follower = aim.AddComponent<Controller::FollowPlayer>();
            // The CPU follower is told which fighter it aims for; the joystick follower below
            // takes no fighter and leaves that argument unused.
            follower.me = &fighter;
            return follower;
        };
    }
    return [](GameObject& aim, Ragdoll&) -> Controller::FollowController& {
        return aim.AddComponent<Controller::FollowJoyStick>();
    };
}

/// A three-pointed crown resting on the head (the head object sits on the neck).
void Crown(const RagdollCreatures::RagdollLimb& head) {
    // Parented to the head, so it moves and tilts with it and takes on the boss scale.
    GameObject& o = head.gameObject().scene().CreateGameObject("Crown", &head.transform());
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Polygon;
    sprite.size = {1.0F, 1.0F};
    // The head circle is centred 0.36 above the neck with radius 0.34, so its top is at 0.70. The
    // band at 0.6 therefore sits 0.1 below the top, where the skull is about 0.24 wide to each
    // side and the band's 0.26 just covers it.
    sprite.points = std::vector<Vector2>{{-0.26F, 0.6F},  {0.26F, 0.6F}, {0.3F, 0.96F}, {0.14F, 0.78F},
                                         {0.0F, 1.0F},    {-0.14F, 0.78F}, {-0.3F, 0.96F}};
    sprite.color = Palette::Gold;
    sprite.rimColor = kCrownRim;
    sprite.rimWidth = 0.025F;
    sprite.sortingOrder = kCrownOrder;
}

// Without a parent the fighter is built at the world origin.
Vector2 At(const Transform* parent) { return parent != nullptr ? parent->position() : Vector2{}; }

} // namespace

FighterParts BuildJoystickFighter(Transform* parent, Vector2 position, FactionType faction, Color color) {
    FighterParts p = BuildFighter(parent, position, faction, color, Locomotion(false), Follower(false));
    // A light outline finds a player's own fighter in a crowd.
    for (const auto& ref : p.body.root->GetComponent<Engine::Components::FighterLook>()->limbs) {
        if (Runtime::SpriteRenderer* sprite = ref.get()) {
            sprite->rimColor = kPlayerOutline;
            // Taken from the sprite's own width, so thick and thin limbs keep the same proportion:
            // a width of 0.27 gives a rim of about 0.032. It is computed once, so a later change
            // of size does not update it.
            sprite->rimWidth = sprite->size.x * kPlayerOutlineShare;
        }
    }
    return p;
}

FighterParts BuildCpuFighter(Transform* parent, Vector2 position, Color color) {
    return BuildFighter(parent, position, FactionType::Enemy, color, Locomotion(true), Follower(true));
}

FighterParts BuildBossFighter(Transform* parent, Vector2 position) {
    FighterParts p = BuildCpuFighter(parent, position, kBossColor);
    Crown(*p.body.head);
    // Scaling about the hip also lowers the soles: FighterRootHeight() is 1.835, which becomes
    // about 2.39 here. A caller placing the boss on the ground must put the root about 0.55 higher
    // than for other fighters.
    p.body.root->transform().SetLocalScale({kBossScale, kBossScale});
    return p;
}

void RegisterFighterVariants() {
    using Runtime::Resources;
    Resources::RegisterTemplate(kPlayerFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildJoystickFighter(parent, At(parent), FactionType::Ally, kPlayerColor).body.root;
    });
    Resources::RegisterTemplate(kEnemyFighterPath, [](Transform* parent) -> GameObject& {
        GameObject& root = *BuildCpuFighter(parent, At(parent), kEnemyColor).body.root;
        auto* look = root.GetComponent<Engine::Components::FighterLook>();
        // Set only in this template, not in BuildCpuFighter, so the boss and the versus CPU, which
        // share that builder, do not receive these colours and builds.
        look->palette.assign(std::begin(kEnemyPalette), std::end(kEnemyPalette));
        look->builds.assign(std::begin(kEnemyBuilds), std::end(kEnemyBuilds));
        return root;
    });
    Resources::RegisterTemplate(kBossFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildBossFighter(parent, At(parent)).body.root;
    });
    Resources::RegisterTemplate(kPlayer2FighterPath, [](Transform* parent) -> GameObject& {
        // Faction and steering are independent: this fighter is on the Enemy side yet gets the
        // joystick controller and the player outline.
        return *BuildJoystickFighter(parent, At(parent), FactionType::Enemy, kPlayer2Color).body.root;
    });
    Resources::RegisterTemplate(kCpuFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildCpuFighter(parent, At(parent), kCpuColor).body.root;
    });
}

} // namespace Karvo::Content
