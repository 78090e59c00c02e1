/*
 * Checks how a FighterLook recolours and widens the sprites it is given, and how its hit flash
 * comes and goes. The fixture builds a fighter of two sprites with two palette colours and two
 * builds. The tests call Vary or Flash and read the outcome back from the sprites themselves. Vary
 * shows at once, while a flash shows in the frames run after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/entities/fighter_look.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Components::FighterLook;
using Runtime::Color;

const Color kOwn = Color::Hex(0x336699);

/// A look over two limbs (a capsule and a round head) drawn in kOwn.
class FighterLookTest : public EngineTest {
protected:
    FighterLookTest() {
        Runtime::GameObject& root = engine->scenes().activeScene().CreateGameObject("Fighter");
        limb = &Sprite(root, "Limb");
        limb->MakeLimb(1.0F, 0.2F, kOwn);
        head = &Sprite(root, "Head");
        head->MakeHead(0.6F, kOwn);
        // The lambda copies the two sprite pointers into the look, so both sprites must be made
        // first.
        look = &root.AddComponent<FighterLook>([this](FighterLook& l) {
            l.limbs = {limb, head};
            l.palette = {Color::Hex(0xFF0000), Color::Hex(0x00FF00)};
            l.builds = {1.0F, 1.5F};
        });
    }

    static Runtime::SpriteRenderer& Sprite(Runtime::GameObject& root, const char* name) {
        return root.scene().CreateGameObject(name, &root.transform()).AddComponent<Runtime::SpriteRenderer>();
    }

    Runtime::SpriteRenderer* limb = nullptr;
    Runtime::SpriteRenderer* head = nullptr;
    FighterLook* look = nullptr;
};

TEST_F(FighterLookTest, VariantsGoThroughThePaletteThenTheBuildsAndOnlyWidenTheDrawing) {
    struct Case {
        int index;
        Color color;
        float build;
    };
    // With two colours and two builds, index 3 takes colour 3 % 2 = 1 (green) and build 3 / 2 = 1
    // (1.5). Index 4 has used up the four pairs and starts over. The negative index gives the pair
    // of index 0, not that of index 2.
    for (const Case& c : {Case{0, Color::Hex(0xFF0000), 1.0F}, Case{1, Color::Hex(0x00FF00), 1.0F},
                          Case{2, Color::Hex(0xFF0000), 1.5F}, Case{3, Color::Hex(0x00FF00), 1.5F},
                          Case{4, Color::Hex(0xFF0000), 1.0F}, Case{-2, Color::Hex(0xFF0000), 1.0F}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(look->Vary(c.index), c.color);
        EXPECT_EQ(limb->color, c.color);
        EXPECT_FLOAT_EQ(limb->size.x, 0.2F * c.build);
        EXPECT_FLOAT_EQ(limb->size.y, 1.0F) << "the length stays";
        // At build 1.0 the head keeps its 0.6, and the small margin lets that equal width pass a
        // strict comparison. At build 1.5 it must stay under 0.9.
        EXPECT_LT(head->size.x, 0.6F * c.build + 1e-6F) << "a head grows by less than the limbs";
    }
}

/// Notes a sprite's colour at every physics step, after the look's own step (made after it).
class StepProbe : public Runtime::Component {
public:
    Runtime::SpriteRenderer* sprite = nullptr;
    std::vector<Color> seen;
    void FixedUpdate() override { seen.push_back(sprite->color); }
};

TEST_F(FighterLookTest, AHitFlashesTheDrawnFramesWhileEveryPhysicsStepSeesTheOwnColour) {
    auto& probe = engine->scenes().activeScene().CreateGameObject("Probe").AddComponent<StepProbe>();
    probe.sprite = limb;
    engine->RunFrame();
    look->Flash();
    engine->RunFrame();
    // The own red is 0x33 / 255 = 0.2, so the drawn red has to exceed 0.5.
    EXPECT_GT(limb->color.r, kOwn.r + 0.3F) << "the frame after the hit is drawn near white";
    for (int frame = 0; frame < 10; ++frame) {
        engine->RunFrame();
    }
    // Without a recorded step the loop below would pass without checking anything.
    ASSERT_FALSE(probe.seen.empty());
    for (const Color& c : probe.seen) {
        EXPECT_EQ(c, kOwn);
    }
}

TEST_F(FighterLookTest, TheFlashFadesOutAndLeavesTheOwnColourAndAlpha) {
    engine->RunFrame();
    // A half alpha set before the flash shows whether the flash overwrites it or puts back a stale
    // one.
    limb->SetAlpha(0.5F);
    look->Flash();
    // Starts above a full channel of 1.0, so the first flash frame has something to be lower than.
    float last = 2.0F;
    for (int frame = 0; frame < look->flashFrames; ++frame) {
        engine->RunFrame();
        EXPECT_LT(limb->color.r, last) << "frame " << frame;
        last = limb->color.r;
        EXPECT_FLOAT_EQ(limb->color.a, 0.5F) << "the alpha is the sprite's own";
    }
    // The loop used up the flash frames; this further frame is the first one drawn without a
    // flash.
    engine->RunFrame();
    EXPECT_EQ(limb->color, kOwn.WithAlpha(0.5F));
    EXPECT_EQ(look->FlashFramesLeft(), 0);
}

} // namespace
} // namespace KarvoTest
