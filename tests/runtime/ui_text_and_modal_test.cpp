#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/render/display.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"
#include "runtime/ui/modal_layer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/sprite_view.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_render_pass.h"
#include "runtime/ui/ui_ring.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_grab.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::UiFactory;

constexpr int kSize = 480;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// A square headless display at the canvas' reference scale, one UI pass, frames read back.
class UiDrawTest : public EngineTest {
protected:
    UiDrawTest() {
        Runtime::DisplayConfig config;
        config.width = kSize;
        config.height = kSize;
        config.fontPath = kFont;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
        engine->display()->AddPass(std::make_unique<KarvoTest::PixelGrab>(pixels));
        root = &UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas").transform();
    }
    bool Lit(int x, int y) const { return (pixels[static_cast<std::size_t>(y * kSize + x)] & 0xFFU) > 128U; }
    /// Runs of screen rows holding lit pixels, top to bottom, as (first, last).
    std::vector<std::pair<int, int>> InkRows() const {
        std::vector<std::pair<int, int>> rows;
        for (int y = 0; y < kSize; ++y) {
            bool any = false;
            for (int x = 0; x < kSize && !any; ++x) {
                any = Lit(x, y);
            }
            if (any && (rows.empty() || rows.back().second != y - 1)) {
                rows.emplace_back(y, y);
            } else if (any) {
                rows.back().second = y;
            }
        }
        return rows;
    }

    std::vector<Uint32> pixels;
    Runtime::Transform* root = nullptr;
};

TEST_F(UiDrawTest, TextDrawsOneLinePerBreakAsABlockCentredInItsRectangle) {
    // The canvas is 1920 units across 480 pixels: a quarter pixel per unit, so the rectangle is
    // 400 pixels wide and one word of six M's about half of that.
    Runtime::Text& text = UiFactory::CreateText(*root, "Text", "", {0.5F, 0.5F}, {}, {1600.0F, 1600.0F}, 160.0F,
                                                Runtime::Color::white());
    struct Case {
        std::string text;
        std::size_t lines;
    };
    struct Wrapped : Case {
        bool wrap;
    };
    for (const Wrapped& c : {Wrapped{{"MMMM", 1}, false}, Wrapped{{"MMMM\nMMMM\nMMMM", 3}, false},
                             Wrapped{{"MMMM\n\nMMMM", 2}, false}, Wrapped{{"MMMMMM MMMMMM MMMMMM", 1}, false},
                             Wrapped{{"MMMMMM MMMMMM MMMMMM", 3}, true},
                             Wrapped{{"MM MM\nMMMMMM MMMMMM MMMMMM", 4}, true}}) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        text.wrap = c.wrap;
        engine->RunFrame();
        const auto rows = InkRows();
        ASSERT_EQ(rows.size(), c.lines);
        const int top = rows.front().first;
        const int bottom = kSize - 1 - rows.back().second;
        EXPECT_NEAR(top, bottom, 6) << "the block is centred";
    }
}

TEST_F(UiDrawTest, TheRingTurnsWithItsObject) {
    Runtime::RectTransform& rect = UiFactory::CreateRect(*root, "Ring", {0.5F, 0.5F}, {}, {800.0F, 800.0F});
    auto& ring = rect.gameObject().AddComponent<Runtime::UiRing>();
    ring.dots = 4;
    ring.tailAlpha = 1.0F;
    // Head at 0°: dots right, top, left and bottom of the centre; at 45° none of those are lit.
    const int c = kSize / 2;
    const int r = 80;
    engine->RunFrame();
    EXPECT_TRUE(Lit(c + r, c));
    EXPECT_TRUE(Lit(c, c - r));
    rect.transform().SetLocalRotation(45.0F);
    engine->RunFrame();
    EXPECT_FALSE(Lit(c + r, c));
    EXPECT_FALSE(Lit(c, c - r));
    EXPECT_TRUE(Lit(c + 56, c - 56));
}

TEST_F(UiDrawTest, ASpriteViewDrawsItsInactiveArtFittedIntoItsRectangleAndClippedToIt) {
    // The art: a white bar 4 by 1 world units, and a large square on an inactive part, which
    // stays out of the picture and of its frame.
    Runtime::GameObject& art = Runtime::GameObject::Create("Art");
    art.SetActive(false);
    Runtime::GameObject& bar = Runtime::GameObject::Create("Bar", &art.transform());
    auto& sprite = bar.AddComponent<Runtime::SpriteRenderer>();
    sprite.size = {4.0F, 1.0F};
    Runtime::GameObject& hidden = Runtime::GameObject::Create("Hidden", &art.transform());
    hidden.AddComponent<Runtime::SpriteRenderer>().size = {30.0F, 30.0F};
    hidden.SetActive(false);
    // 800 canvas units: 200 pixels around the centre.
    Runtime::RectTransform& area = UiFactory::CreateRect(*root, "Picture", {0.5F, 0.5F}, {}, {800.0F, 800.0F});
    auto& view = area.gameObject().AddComponent<Runtime::SpriteView>();
    view.subject = &art;
    EXPECT_EQ(view.Parts().size(), 1U);
    EXPECT_TRUE(Runtime::SpriteRenderer::all().empty()) << "nothing of the art is enabled in the world";

    const int c = kSize / 2;
    engine->RunFrame();
    // The bar, padded by 8 % of its length, fills the width: about 172 pixels by 43.
    EXPECT_TRUE(Lit(c, c));
    EXPECT_TRUE(Lit(c - 80, c));
    EXPECT_TRUE(Lit(c + 80, c));
    EXPECT_FALSE(Lit(c + 92, c));
    EXPECT_FALSE(Lit(c, c - 30));

    // A frame of 2 by 2 units: the bar reaches past the picture, which cuts it at its edge.
    view.frame = Runtime::Bounds({}, {2.0F, 2.0F});
    engine->RunFrame();
    EXPECT_TRUE(Lit(c + 95, c));
    EXPECT_FALSE(Lit(c + 105, c));
    EXPECT_TRUE(Lit(c, c + 45));
    EXPECT_FALSE(Lit(c, c + 55));
}

TEST_F(EngineTest, AModalIsOpenWhileAnyModalLayerIsActive) {
    auto& first = Runtime::GameObject::Create("First");
    first.AddComponent<Runtime::ModalLayer>();
    auto& second = Runtime::GameObject::Create("Second");
    second.AddComponent<Runtime::ModalLayer>();
    EXPECT_TRUE(engine->eventSystem().modalOpen());
    first.SetActive(false);
    EXPECT_TRUE(engine->eventSystem().modalOpen());
    second.SetActive(false);
    EXPECT_FALSE(engine->eventSystem().modalOpen());
    second.SetActive(true);
    Runtime::Destroy(second);
    engine->RunFrame();
    EXPECT_FALSE(engine->eventSystem().modalOpen()) << "a destroyed layer closes too";
}

} // namespace
