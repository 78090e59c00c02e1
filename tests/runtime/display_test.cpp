#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "runtime/core/game_object.h"
#include "runtime/render/display.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_render_pass.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

TEST_F(EngineTest, OffscreenDisplayDrawsTheCanvasAndSavesAPng) {
    Runtime::DisplayConfig config;
    config.width = 320;
    config.height = 180;
    engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
    engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
    engine->display()->SetClearColor(Runtime::Color::black());

    Runtime::Canvas& canvas = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas");
    // The right half of the canvas in pure red.
    auto& image = Runtime::UiFactory::CreateImage(canvas.transform(), "Red", {0.75F, 0.5F}, {}, {960.0F, 1080.0F},
                                                  Runtime::Color(1.0F, 0.0F, 0.0F));
    ASSERT_NE(image.rectTransform(), nullptr);

    const std::string path = (std::filesystem::temp_directory_path() / "karvo_display_test.png").string();
    std::filesystem::remove(path);
    engine->display()->RequestScreenshot(path);
    engine->RunFrame();
    ASSERT_TRUE(std::filesystem::exists(path));

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return row + x * 4;
    };
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(pixel(40, 90)[0], 0) << "left half stays clear";
    EXPECT_EQ(pixel(280, 90)[0], 255) << "right half is red";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

} // namespace
