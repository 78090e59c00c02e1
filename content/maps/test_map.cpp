#include "content/maps/test_map.h"

#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

constexpr Color kGround = Color::Hex(0x3E5C76);
constexpr Color kLedge = Color::Hex(0x5B7F95);
constexpr Color kWall = Color::Hex(0x2A3550);
constexpr float kGroundDepth = 1.2F;

GameObject& Child(Transform& root, const std::string& name, const char* layer, Vector2 position) {
    GameObject& o = root.gameObject().scene().CreateGameObject(name, &root);
    const int index = Runtime::PhysicsLayers::NameToLayer(layer);
    o.layer = index < 0 ? 0 : index;
    o.transform().SetLocalPosition(position);
    return o;
}

/// A platform whose top edge is at `top`, spanning x from `x0` to `x1`.
void Platform(Transform& root, const std::string& name, float x0, float x1, float top, float depth, Color color) {
    GameObject& o = Child(root, name, "Platform", {(x0 + x1) * 0.5F, top - depth * 0.5F});
    const Vector2 size{x1 - x0, depth};
    o.AddComponent<Runtime::BoxCollider2D>().SetSize(size);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.MakePlatform(size, color);
    sprite.sortingOrder = 2;
}

/// A wall with its origin on its top edge; the shape hangs below it.
void Wall(Transform& root, const std::string& name, float x, float top, float height) {
    constexpr float width = 1.0F;
    GameObject& o = Child(root, name, "Border", {x, top});
    auto& box = o.AddComponent<Runtime::BoxCollider2D>();
    box.SetSize({width, height});
    box.SetOffset({0.0F, -height * 0.5F});
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.MakePlatform({width, height}, kWall);
    sprite.offset = {0.0F, -height * 0.5F};
    sprite.sortingOrder = 1;
}

} // namespace

GameObject& BuildTestMap(Transform* parent) {
    using L = TestMapLayout;
    GameObject& map = parent != nullptr ? parent->gameObject().scene().CreateGameObject("TestMap", parent)
                                        : GameObject::Create("TestMap");
    Transform& t = map.transform();

    Platform(t, "GroundLeft", L::left, L::holeLeft, L::groundTop, kGroundDepth, kGround);
    Platform(t, "GroundRight", L::holeRight, L::right, L::groundTop, kGroundDepth, kGround);
    // Ledges clear a standing fighter (about 3.4 tall) so one can walk underneath.
    Platform(t, "LedgeLeft", -12.0F, -6.0F, 4.5F, 0.5F, kLedge);
    Platform(t, "LedgeTop", -2.5F, 2.5F, 8.0F, 0.5F, kLedge);
    Platform(t, "LedgeRight", 6.0F, 12.0F, 5.0F, 0.5F, kLedge);

    Wall(t, "BorderLeft", L::left - 0.5F, 15.0F, 17.0F);
    Wall(t, "BorderRight", L::right + 0.5F, 15.0F, 17.0F);

    // The locomotion bounces a fighter that falls into the gap back up.
    GameObject& hole = Child(t, "Hole", "Hole", {0.0F, -2.2F});
    auto& trigger = hole.AddComponent<Runtime::BoxCollider2D>();
    trigger.SetSize({L::holeRight - L::holeLeft, 1.5F});
    trigger.SetIsTrigger(true);

    Child(t, "BottomLocation", "Default", {0.0F, L::bottom});
    return map;
}

void RegisterTestMap() {
    Runtime::Resources::RegisterTemplate(kTestMapPath, [](Transform* parent) -> GameObject& { return BuildTestMap(parent); });
}

} // namespace Karvo::Content
