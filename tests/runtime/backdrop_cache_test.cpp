#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/backdrop_cache.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "tests/support/world_draw_fixture.h"

namespace {

using Runtime::Color;
using Runtime::GameObject;
using Runtime::SpriteRenderer;
using Runtime::SpriteShape;
using Runtime::Vector2;

/// A map-like world at 18 px per unit on a 320×180 output: a sky, a turned hill, a platform,
/// all static, and a fighter-like sprite over them.
class BackdropTest : public KarvoTest::WorldDrawTest {
protected:
    BackdropTest() {
        GameObject& cameraObject = scene().CreateGameObject("Camera");
        camera = &cameraObject.AddComponent<Runtime::Camera>();
        camera->orthographicSize = 5.0F;
        camera->backgroundColor = Color::Hex(0x203040);

        layers.push_back(&Sprite({0.0F, 2.0F}, SpriteShape::Rectangle, {60.0F, 3.0F}, Color::Hex(0x5080B0), -100));
        SpriteRenderer& hill = Sprite({-2.0F, -1.0F}, SpriteShape::Polygon, {}, Color::Hex(0x406040), -90);
        hill.points = {{-6.0F, -2.0F}, {5.0F, -2.5F}, {1.0F, 3.0F}};
        hill.transform().SetRotation(17.0F);
        layers.push_back(&hill);
        SpriteRenderer& ledge = Sprite({3.0F, -3.0F}, SpriteShape::Rectangle, {}, {}, 2);
        ledge.MakePlatform({14.0F, 1.2F}, Color::Hex(0x8A6A4E));
        layers.push_back(&ledge);
        SpriteRenderer& head = Sprite({1.0F, -1.5F}, SpriteShape::Circle, {1.2F, 1.2F}, Color::Hex(0xE57373), 10);
        head.rimWidth = 0.1F;
    }

    Runtime::Scene& scene() { return engine->scenes().activeScene(); }

    void SetStatic(bool value) {
        for (SpriteRenderer* s : layers) {
            s->isStatic = value;
        }
    }

    /// The frame at camera x, drawn with the layers static (through the backdrop) or not.
    std::vector<Uint32> Frame(float cameraX, bool cached) {
        SetStatic(cached);
        camera->transform().SetPosition({cameraX, 0.0F});
        engine->RunFrame();
        return pixels;
    }

    /// Pixels of `cached` that differ from `direct` inside a flat patch of it: the renderer may
    /// place an edge a pixel apart at another position on the target, but a seam, a gap or a
    /// misplaced tile shows in the flat.
    int FlatDifferences(const std::vector<Uint32>& direct, const std::vector<Uint32>& cached) const {
        const auto at = &WorldDrawTest::PixelOf;
        int n = 0;
        for (int y = 1; y + 1 < kHeight; ++y) {
            for (int x = 1; x + 1 < kWidth; ++x) {
                bool flat = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        flat = flat && at(direct, x + dx, y + dy) == at(direct, x, y);
                    }
                }
                n += flat && at(cached, x, y) != at(direct, x, y) ? 1 : 0;
            }
        }
        return n;
    }

    std::vector<SpriteRenderer*> layers;
    Runtime::Camera* camera = nullptr;
};

// Tile seams cross the view at x = 160 and wherever the camera puts them: the cached picture is
// the directly drawn one wherever the camera sits.
TEST_F(BackdropTest, TheCachedLayersLookAsDrawnDirectly) {
    for (const float x : {0.0F, 1.0F, -7.5F, 3.71F}) { // 0, 18, -135 and 66.78 px
        const std::vector<Uint32> direct = Frame(x, false);
        ASSERT_EQ(world->lastBackdropCount(), 0);
        Frame(x, true);
        const std::vector<Uint32> cached = Frame(x, true);
        ASSERT_EQ(world->lastBackdropCount(), 3) << "the three layers come from the backdrop";
        EXPECT_EQ(FlatDifferences(direct, cached), 0) << "camera at x = " << x;
    }
}

// Walking, the view meets tiles baked ahead of it: after the first picture no frame bakes more
// than one tile, and what it shows stays right.
TEST_F(BackdropTest, AWalkingCameraBakesAtMostOneTileAFrame) {
    SetStatic(true);
    Frame(0.0F, true);
    Frame(0.0F, true);
    ASSERT_GT(world->backdrop().lastBakedTiles(), 0);
    int most = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Frame(static_cast<float>(frame) * 0.25F, true); // 4.5 px a frame
        most = std::max(most, world->backdrop().lastBakedTiles());
    }
    EXPECT_LE(most, 1);
    EXPECT_EQ(FlatDifferences(Frame(30.0F, false), Frame(30.0F, true)), 0);
}

// A moving sprite above the layers leaves the tiles alone; one that appears under a static
// layer takes that layer out of the backdrop (the layer must cover it), and the picture stays right.
TEST_F(BackdropTest, OnlyASpriteUnderAStaticLayerChangesWhatIsCached) {
    SetStatic(true);
    Frame(0.0F, true);
    for (int frame = 0; frame < 100 && (frame < 2 || world->backdrop().lastBakedTiles() > 0); ++frame) {
        Frame(0.0F, true); // the view, then the ring around it
    }
    const long baked = world->backdrop().bakedTiles();
    SpriteRenderer& spark = Sprite({0.0F, 0.0F}, SpriteShape::Circle, {0.5F, 0.5F}, Color::white(), 60);
    Frame(0.0F, true);
    spark.SetEnabled(false);
    Frame(0.0F, true);
    EXPECT_EQ(world->backdrop().bakedTiles(), baked) << "nothing baked again";

    // Under the platform (order 2), over the hill.
    Sprite({3.0F, -3.0F}, SpriteShape::Rectangle, {2.0F, 2.0F}, Color(1.0F, 0.0F, 1.0F), 0);
    const std::vector<Uint32> cached = Frame(0.0F, true);
    EXPECT_EQ(world->lastBackdropCount(), 2) << "the platform is drawn over it directly";
    EXPECT_EQ(FlatDifferences(Frame(0.0F, false), cached), 0);
}

} // namespace
