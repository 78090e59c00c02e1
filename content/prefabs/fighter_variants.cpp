#include "content/prefabs/fighter_variants.h"

#include <vector>

#include "content/scenes/palette.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/follow_joy_stick.h"
#include "game/controller/follow_player.h"
#include "game/controller/player_controller.h"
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

// One colour per role, so a duel or a crowd reads at a glance.
constexpr Color kPlayerColor = Palette::Sky;
constexpr Color kEnemyColor = Palette::Ember;
constexpr Color kBossColor = Color::Hex(0xB8336A);
constexpr Color kPlayer2Color = Palette::Gold;
constexpr Color kCpuColor = Color::Hex(0x6BCB77);
constexpr Color kCrownRim = Color::Hex(0x8A5A00);
// Over the head and the front arm.
constexpr int kCrownOrder = 19;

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
    GameObject& o = head.gameObject().scene().CreateGameObject("Crown", &head.transform());
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Polygon;
    sprite.size = {1.0F, 1.0F};
    sprite.points = std::vector<Vector2>{{-0.26F, 0.6F},  {0.26F, 0.6F}, {0.3F, 0.96F}, {0.14F, 0.78F},
                                         {0.0F, 1.0F},    {-0.14F, 0.78F}, {-0.3F, 0.96F}};
    sprite.color = Palette::Gold;
    sprite.rimColor = kCrownRim;
    sprite.rimWidth = 0.025F;
    sprite.sortingOrder = kCrownOrder;
}

Vector2 At(const Transform* parent) { return parent != nullptr ? parent->position() : Vector2{}; }

} // namespace

FighterParts BuildJoystickFighter(Transform* parent, Vector2 position, FactionType faction, Color color) {
    return BuildFighter(parent, position, faction, color, Locomotion(false), Follower(false));
}

FighterParts BuildCpuFighter(Transform* parent, Vector2 position, Color color) {
    return BuildFighter(parent, position, FactionType::Enemy, color, Locomotion(true), Follower(true));
}

FighterParts BuildBossFighter(Transform* parent, Vector2 position) {
    FighterParts p = BuildCpuFighter(parent, position, kBossColor);
    Crown(*p.body.head);
    p.body.root->transform().SetLocalScale({kBossScale, kBossScale});
    return p;
}

void RegisterFighterVariants() {
    using Runtime::Resources;
    Resources::RegisterTemplate(kPlayerFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildJoystickFighter(parent, At(parent), FactionType::Ally, kPlayerColor).body.root;
    });
    Resources::RegisterTemplate(kEnemyFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildCpuFighter(parent, At(parent), kEnemyColor).body.root;
    });
    Resources::RegisterTemplate(kBossFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildBossFighter(parent, At(parent)).body.root;
    });
    Resources::RegisterTemplate(kPlayer2FighterPath, [](Transform* parent) -> GameObject& {
        return *BuildJoystickFighter(parent, At(parent), FactionType::Enemy, kPlayer2Color).body.root;
    });
    Resources::RegisterTemplate(kCpuFighterPath, [](Transform* parent) -> GameObject& {
        return *BuildCpuFighter(parent, At(parent), kCpuColor).body.root;
    });
}

} // namespace Karvo::Content
