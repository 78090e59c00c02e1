/*
 * Instantiates the registered map templates by number, measures their colliders and lets fighters
 * fall onto them. `MapFixture` registers the scenes and sets the game mode first; `Map` then
 * places a map in the scene, and `Read` sorts its box colliders into a `Layout` that the geometry
 * tests compare with the view's markers. The physics tests add a `Fighter`, run simulated seconds
 * and look at where its hip ended up. The parameterised tests repeat this for each campaign map
 * number, while the plain fixture tests cover the moving cradle and the set of maps as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "content/prefabs/fighter.h"
#include "game/entities/ragdoll.h"
#include "game/manager/level_manager.h"
#include "game/match/map_view.h"
#include "game/entities/hit_rule.h"
#include "game/ragdoll/color_splat_system.h"
#include "game/ragdoll/moving_platform.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_mask.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using Karvo::Content::MapRules::headroom;
using Karvo::Content::MapRules::jumpReach;
using Runtime::Bounds;
using Runtime::GameObject;
using Runtime::Vector2;

/// The solid pieces of a built map, split by what fighters do with them.
struct Layout {
    std::vector<Bounds> surfaces; // what fighters stand on
    std::vector<Bounds> walls;    // tall "Border" pieces at the sides
    int holes = 0;
};

// Copies the bounds out of the map's colliders, so a layout describes the map as it stood at the
// call and does not follow pieces that move later. The checks inside are non-fatal: a piece that
// breaks one is reported by name and still sorted.
Layout Read(const GameObject& map) {
    Layout out;
    for (const Runtime::BoxCollider2D* box : map.GetComponentsInChildren<Runtime::BoxCollider2D>()) {
        const std::string layer = Runtime::PhysicsLayers::LayerToName(box->gameObject().layer);
        const Bounds b = box->bounds();
        // Holes are triggers that nobody stands on, so they are only counted and kept out of both
        // lists.
        if (layer == "Hole") {
            EXPECT_TRUE(box->isTrigger()) << box->gameObject().name();
            ++out.holes;
            continue;
        }
        EXPECT_FALSE(box->isTrigger()) << box->gameObject().name() << " is solid";
        // Border pieces serve as walls or floors depending on shape: one 1 wide and 20 high goes
        // to `walls`, one 20 wide and 1 high to `surfaces`. The comparison is strict, so a square
        // one counts as a surface.
        EXPECT_TRUE(layer == "Platform" || layer == "Border") << box->gameObject().name() << " is on " << layer;
        (layer == "Border" && b.size().y > b.size().x ? out.walls : out.surfaces).push_back(b);
    }
    return out;
}

// Width shared along x, or the gap as a negative number: spans 0 to 4 and 3 to 8 give 4 - 3 = 1,
// spans 0 to 4 and 7 to 9 give 4 - 7 = -3. Height plays no part.
float Overlap(const Bounds& a, const Bounds& b) { return std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x); }

// Layers and game mode are global state, so the constructor sets them up and the destructor puts
// them back for the tests that follow in the same process.
class MapFixture : public KarvoTest::EngineTest {
protected:
    MapFixture() {
        Runtime::PhysicsLayers::Reset();
        Karvo::Content::RegisterScenes(engine->scenes());
        // No saved progress: weapons keep their raw values, as in a versus duel.
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Vesus;
        engine->SetTargetFrameRate(50);
    }
    // The mode is set to a fixed value, not to whatever it was before the test.
    ~MapFixture() override {
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Campaign;
        Runtime::PhysicsLayers::Reset();
    }

    // Each call instantiates another copy of the map into the scene, so a test keeps the returned
    // reference instead of calling again.
    static MapView& Map(int number) {
        GameObject& root = Runtime::Resources::Instantiate(MapView::TemplatePath(number));
        auto* view = root.GetComponent<MapView>();
        EXPECT_NE(view, nullptr) << "the root carries the MapView";
        return *view;
    }

    /// A fighter whose root (hip) is put at `at`, as the match code places them.
    Karvo::Content::FighterParts Fighter(Vector2 at) {
        // The position is set before any frame runs, so the fall starts from `at`.
        GameObject& root = Runtime::Resources::Instantiate(Karvo::Content::kFighterPath);
        root.transform().SetPosition(at);
        auto* ragdoll = root.GetComponent<Ragdoll>();
        ragdoll->SetWeapon(Engine::Entities::WeaponType::Boxer, 100.0F);
        // Only the handles the tests read are filled in here.
        Karvo::Content::FighterParts parts;
        parts.ragdoll = ragdoll;
        parts.body.root = &root;
        parts.body.creature = root.GetComponent<RagdollCreatures::RagdollCreature>();
        return parts;
    }
};

// Adds the parameter through `WithParamInterface` because the gtest base already comes in through
// the fixture; `TestWithParam` would bring a second `Test` base.
class MapTest : public MapFixture, public ::testing::WithParamInterface<int> {
protected:
    // This name hides the fixture's `Map(int)`, hence the qualified call.
    MapView& Map() { return MapFixture::Map(GetParam()); }
};

TEST_P(MapTest, MarkersSitInSanePlaces) {
    MapView& view = Map();
    // Fatal, since the markers are dereferenced right below.
    ASSERT_TRUE(view.Location1() && view.Location2() && view.LeftBottom() && view.RightTop() && view.BottomLocation());
    const Vector2 lo = view.LeftBottom()->position();
    const Vector2 hi = view.RightTop()->position();
    ASSERT_LT(lo.x, hi.x);
    ASSERT_LT(lo.y, hi.y);
    // ProCamera's clamp needs room: wider and taller than a view of half height 9 at 16:9.
    EXPECT_GT(hi.x - lo.x, 2.0F * 9.0F * 16.0F / 9.0F);
    // A view of half height 9 is 18 tall and 18 * 16 / 9 = 32 wide, so the two corner markers must
    // lie more than 32 by 18 apart.
    EXPECT_GT(hi.y - lo.y, 2.0F * 9.0F);
    const Bounds rect = Bounds::FromMinMax(lo, hi);
    EXPECT_TRUE(rect.Contains(view.Location1()->position()));
    EXPECT_TRUE(rect.Contains(view.Location2()->position()));
    EXPECT_GT(Vector2::Distance(view.Location1()->position(), view.Location2()->position()), 8.0F) << "the duel starts apart";

    const Layout layout = Read(view.gameObject());
    ASSERT_FALSE(layout.surfaces.empty());
    for (const Bounds& s : layout.surfaces) {
        // Measured from the top of each piece: a platform whose top is at y 0 needs the death
        // level under -3.
        EXPECT_LT(view.BottomLocation()->position().y, s.max().y - 3.0F) << "the falling-death level is below every platform";
        // Only the middle of the top edge is tested, so a long floor may run out past the sides of
        // the rectangle.
        EXPECT_TRUE(rect.Contains({s.center.x, s.max().y})) << "platforms lie in the playable rectangle";
    }
    engine->RunFrame();
    // gtest evaluates the streamed message only on failure, so `front()` is not reached when there
    // are no errors.
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty()) << log.Lines(Runtime::LogLevel::Error).front();
}

TEST_P(MapTest, WallsCloseBothSides) {
    MapView& view = Map();
    const Bounds rect = Bounds::FromMinMax(view.LeftBottom()->position(), view.RightTop()->position());
    const Layout layout = Read(view.gameObject());
    // Lowest is judged by the top face, where feet rest, not by the underside.
    const float lowest = std::min_element(layout.surfaces.begin(), layout.surfaces.end(), [](const Bounds& a, const Bounds& b) {
                             return a.max().y < b.max().y;
                         })->max().y;
    for (const float side : {-1.0F, 1.0F}) {
        const float edge = side < 0 ? rect.min().x : rect.max().x;
        // One piece has to close a side alone; stacked pieces are not added up. Its inner face
        // must lie less than 1.5 from the edge: with the right edge at x 20, a wall starting at 21
        // counts and one starting at 21.5 does not. It must also reach within 0.5 of the
        // rectangle's top and down to the lowest surface.
        const bool closed = std::any_of(layout.walls.begin(), layout.walls.end(), [&](const Bounds& w) {
            const float inner = side < 0 ? w.max().x : w.min().x;
            return std::abs(inner - edge) < 1.5F && w.max().y >= rect.max().y - 0.5F && w.min().y <= lowest;
        });
        EXPECT_TRUE(closed) << "no wall from the floor to the top at x " << edge;
    }
}

// Every ledge leaves a standing fighter room beneath it, and can be reached by a jump from a
// lower surface that is near it and extends past its edge (a solid ledge cannot be jumped through).
TEST_P(MapTest, LedgesLeaveHeadroomAndCanBeReached) {
    const Layout layout = Read(Map().gameObject());
    const float floor = std::min_element(layout.surfaces.begin(), layout.surfaces.end(), [](const Bounds& a, const Bounds& b) {
                            return a.max().y < b.max().y;
                        })->max().y;
    for (const Bounds& upper : layout.surfaces) {
        // The floor itself, and anything less than one jump above it, counts as reachable without
        // looking for a nearby stepping stone.
        bool reachable = upper.max().y - floor < jumpReach;
        for (const Bounds& lower : layout.surfaces) {
            const float rise = upper.max().y - lower.max().y;
            // Addresses tell a piece from itself. Pieces level with or above `upper` are no help
            // for jumping up to it, and nobody needs headroom between them.
            if (&upper == &lower || rise <= 0.0F) {
                continue;
            }
            // A shared width of 0.3 or less is treated as corners meeting: spans 0 to 4 and 3.8 to
            // 9 share 0.2 and need no headroom. The 1e-3 absorbs float rounding.
            if (Overlap(upper, lower) > 0.3F) {
                EXPECT_GE(upper.min().y - lower.max().y, headroom - 1e-3F)
                    << "no room under the piece at (" << upper.center.x << ", " << upper.max().y << ")";
            }
            // A negative overlap is a gap, so this accepts pieces up to just under 4 apart
            // sideways.
            const bool near = Overlap(upper, lower) > -4.0F;
            // The lower piece must stick out at least 1 beyond one end of the upper one, leaving a
            // spot to jump from. For an upper span of 2 to 6, a lower one of 0 to 5 passes because
            // 0 <= 1; one of 2 to 6 fails on both sides.
            const bool pastEdge = lower.min().x <= upper.min().x - 1.0F || lower.max().x >= upper.max().x + 1.0F;
            reachable = reachable || (rise <= jumpReach && near && pastEdge);
        }
        EXPECT_TRUE(reachable) << "nothing to jump from to the piece at (" << upper.center.x << ", " << upper.max().y << ")";
    }
}

TEST_P(MapTest, FightersPlacedAtBothStartsLandOnAPlatform) {
    MapView& view = Map();
    const Layout layout = Read(view.gameObject());
    // The first fighter stays in the scene while the second is dropped, as in a duel.
    for (Runtime::Transform* start : {view.Location1(), view.Location2()}) {
        SCOPED_TRACE(start->gameObject().name());
        const Vector2 at = start->position();
        auto f = Fighter(at);
        // Time to fall from the marker and settle before the pose is read.
        RunSeconds(2.0);
        ASSERT_TRUE(f.body.creature);
        EXPECT_TRUE(f.body.creature->isGrounded);
        const Vector2 hip = f.body.creature->centerOfMass->transform().position();
        EXPECT_NEAR(hip.x, at.x, 2.0F) << "settled where it was put";
        const bool onPlatform = std::any_of(layout.surfaces.begin(), layout.surfaces.end(), [&](const Bounds& s) {
            // The hip must be over the piece and less than 2.5 above its top: for a top at y 1,
            // between 1 and 3.5. A fighter that fell through or hangs in the air matches no
            // surface.
            return hip.x >= s.min().x && hip.x <= s.max().x && hip.y > s.max().y && hip.y < s.max().y + 2.5F;
        });
        EXPECT_TRUE(onPlatform) << "hip at (" << hip.x << ", " << hip.y << ")";
    }
}

// Hits splat on every map: the map has its splat system, its solids let splats show, and a
// weapon's blow on a fighter bursts in the hit limb's colour at the hit.
TEST_P(MapTest, HitsSplatInTheHitLimbsColourAndTheSolidsShowTheStains) {
    MapView& view = Map();
    auto* splats = view.gameObject().GetComponentInChildren<RagdollCreatures::ColorSplatSystem>();
    ASSERT_NE(splats, nullptr);
    for (const Runtime::BoxCollider2D* box : view.gameObject().GetComponentsInChildren<Runtime::BoxCollider2D>()) {
        // Triggers are holes, which have no solid face to show a stain on.
        if (!box->isTrigger()) {
            EXPECT_NE(box->GetComponent<Runtime::SpriteMask>(), nullptr) << box->gameObject().name();
        }
    }
    auto f = Fighter(view.Location1()->position());
    RagdollCreatures::RagdollLimb& head = *f.body.creature->headLimb;
    Engine::Entities::Blow blow;
    blow.side = Engine::Entities::FactionType::Enemy;
    // No frame runs between here and the last check, so the head stays put and the burst can be
    // compared with this point exactly.
    blow.sparkAt = head.transform().position();
    ASSERT_TRUE(Engine::Entities::Strike(head, nullptr, *head.collider, blow, nullptr));
    const Runtime::Color color = head.sprite()->color;
    // The splat systems are keyed by colour. Checking the count first keeps `at` below from
    // throwing when the blow made no system for this limb.
    ASSERT_EQ(splats->systems.count(color), 1U);
    const Runtime::ParticleSystem* burst = splats->systems.at(color).get();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->transform().position(), blow.sparkAt);
}

// `Range` leaves out its upper end, hence the + 1: with six maps it yields 1 to 6, named Map1 to
// Map6.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapTest, ::testing::Range(1, Karvo::Content::kCampaignMapNumber + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

// Enemies arrive 2 above the player's location, a third of the map's width away, falling
// through the first ledge they meet: on the campaign map they must still land on the floor.
using CampaignMapTest = MapTest;

// The alias gives these tests a suite name of their own over the same fixture class, so they run
// only for the values instantiated for that name, not for every map.
TEST_P(CampaignMapTest, AppearingEnemiesLandOnTheCourtyardFloor) {
    MapView& view = Map();
    const Vector2 player = view.Location1()->position();
    const float third = (view.RightTop()->position().x - view.LeftBottom()->position().x) / 3.0F;
    // The floor height is derived from the start marker, taken to sit 2.3 above it: a marker at y
    // 3 gives 0.7, and the hip must then end between 0.7 and 3.2.
    const float floor = view.Location1()->position().y - 2.3F;
    struct Drop {
        float dx;
        float above; // over the spawn height
    };
    // Both sides, and one over a scaffold it must fall through.
    for (const Drop d : {Drop{-third, 0.0F}, Drop{third, 0.0F}, Drop{-6.0F, 6.0F}}) {
        SCOPED_TRACE(d.dx);
        // The last drop starts 2 + 6 = 8 above the player, the others 2 above.
        auto f = Fighter({player.x + d.dx, player.y + 2.0F + d.above});
        // Set before the first frame, so the fighter is already marked as arriving when it meets a
        // ledge.
        f.ragdoll->SetjustAppear();
        RunSeconds(3.0);
        const float hip = f.body.creature->centerOfMass->transform().position().y;
        EXPECT_TRUE(f.body.creature->isGrounded);
        EXPECT_GT(hip, floor);
        EXPECT_LT(hip, floor + 2.5F) << "on the floor, not on the scaffold it fell through";
        // Removed so that the next drop does not land on this body.
        Runtime::Destroy(*f.body.root);
    }
}

INSTANTIATE_TEST_SUITE_P(Map6, CampaignMapTest, ::testing::Values(Karvo::Content::kCampaignMapNumber));

// The rooftops' cradle rides up and down the left shaft, carrying whoever stands on it.
TEST_F(MapFixture, TheRooftopsCradleCarriesAFighterUpAndDown) {
    MapView& view = Map(2);
    auto* cradle = view.gameObject().GetComponentInChildren<RagdollCreatures::MovingPlatform>();
    ASSERT_NE(cradle, nullptr);
    EXPECT_FALSE(cradle->GetComponent<Runtime::SpriteRenderer>()->isStatic) << "its picture must move with it";
    // Read before any frame has run, while the cradle is still at its lowest point.
    const Vector2 bottom = cradle->transform().position();
    auto f = Fighter({bottom.x, bottom.y + 2.5F});
    RunSeconds(2.0);
    const float rise = cradle->transform().position().y - bottom.y;
    EXPECT_NEAR(rise, 2.0F, 0.05F) << "at the top";
    const float hip = f.body.creature->centerOfMass->transform().position().y;
    // A hip rides about 2 above the cradle, which has risen 2, so 4 is expected, give or take 0.6.
    // A fighter left behind at the bottom would read about 2 and fail.
    EXPECT_NEAR(hip - bottom.y, 2.0F + 2.0F, 0.6F) << "with the fighter on it";
    RunSeconds(2.0);
    EXPECT_NEAR(cradle->transform().position().y, bottom.y, 0.05F) << "and back down";
}

TEST_F(MapFixture, SixDistinctMapsAreRegistered) {
    // A set keeps equal layouts once, so two maps with the same surfaces would leave fewer than
    // six entries.
    std::set<std::vector<float>> layouts;
    for (int n = 1; n <= Karvo::Content::kCampaignMapNumber; ++n) {
        ASSERT_TRUE(Runtime::Resources::HasTemplate("Prefabs/Maps/Map" + std::to_string(n))) << n;
        std::vector<float> tops;
        for (const Bounds& s : Read(Map(n).gameObject()).surfaces) {
            tops.insert(tops.end(), {s.min().x, s.max().x, s.max().y});
        }
        // Sorting makes the comparison independent of the order in which the colliders are found.
        std::sort(tops.begin(), tops.end());
        layouts.insert(tops);
    }
    EXPECT_EQ(layouts.size(), 6U) << "every map has its own layout";
    // One past the last map: no further template may be registered under the next number.
    EXPECT_FALSE(Runtime::Resources::HasTemplate(MapView::TemplatePath(7)));
}

} // namespace
