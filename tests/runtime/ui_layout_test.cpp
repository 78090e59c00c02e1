#include <gtest/gtest.h>

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

TEST_F(EngineTest, RectTransformAnchorsPivotAndScale) {
    Runtime::Canvas& canvas = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas");
    // A 1200×160 group in the middle, moved down 300.
    auto& group = Runtime::UiFactory::CreateRect(canvas.transform(), "Group", {0.5F, 0.5F}, {0.0F, -300.0F}, {1200.0F, 160.0F});
    Runtime::CanvasRect r = group.WorldRect();
    EXPECT_FLOAT_EQ(r.x, 360.0F);
    EXPECT_FLOAT_EQ(r.y, 540.0F - 300.0F - 80.0F);
    EXPECT_FLOAT_EQ(r.width, 1200.0F);

    // A fill anchored to the left edge with its pivot there grows to the right only.
    auto& fill = Runtime::UiFactory::CreateRect(group.transform(), "Fill", {0.0F, 0.5F}, {12.0F, 0.0F}, {588.0F, 40.0F});
    fill.pivot = {0.0F, 0.5F};
    r = fill.WorldRect();
    EXPECT_FLOAT_EQ(r.x, 372.0F);
    EXPECT_FLOAT_EQ(r.width, 588.0F);

    // Stretch fills the parent; a parent scale of 0.5 about its centre halves the child too.
    auto& cover = Runtime::UiFactory::CreateRect(group.transform(), "Cover", {}, {}, {});
    cover.Stretch();
    group.transform().SetLocalScale({0.5F, 0.5F});
    r = cover.WorldRect();
    EXPECT_FLOAT_EQ(r.width, 600.0F);
    EXPECT_FLOAT_EQ(r.x, 660.0F);
}

TEST(CanvasTest, FitsTheShorterAxisAndGrowsTheOther) {
    Runtime::Canvas canvas;
    canvas.FitScreen(1280.0F, 720.0F);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1280.0F / 1920.0F);
    EXPECT_FLOAT_EQ(canvas.size().x, 1920.0F);
    canvas.FitScreen(1000.0F, 1000.0F);
    EXPECT_FLOAT_EQ(canvas.size().x, 1920.0F);
    EXPECT_FLOAT_EQ(canvas.size().y, 1920.0F) << "a square screen shows more canvas vertically";
    const Runtime::Vector2 p = canvas.FromScreen(canvas.ToScreen({100.0F, 200.0F}));
    EXPECT_FLOAT_EQ(p.x, 100.0F);
    EXPECT_FLOAT_EQ(p.y, 200.0F);
}

} // namespace
