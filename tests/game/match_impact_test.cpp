/*
 * Drives `MatchImpact` frame by frame and watches its effects on the global time scale, the camera
 * rig and a flash image. The fixture builds a camera framing a fixed target, so any camera
 * movement comes from the shake. Each test then calls `OnHit` and runs frames, because the effects
 * are counted in frames, not seconds. The last test opens a modal layer in the middle of a
 * knockout and checks that the impact gives way to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/match/match_impact.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/modal_layer.h"
#include "runtime/ui/ui_factory.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Match::MatchImpact;

/// A match's impact with a still camera rig and a flash image.
class MatchImpactTest : public EngineTest {
protected:
    MatchImpactTest() {
        Runtime::Scene& scene = engine->scenes().activeScene();
        Runtime::GameObject& camera = scene.CreateGameObject("MainCamera");
        camera.AddComponent<Runtime::Camera>();
        rig = &camera.AddComponent<Runtime::CameraRig2D>();
        target = &scene.CreateGameObject("Target");
        target->transform().SetPosition({3.0F, 2.0F});
        rig->SetTarget(0, &target->transform());
        // The target must be set before this, since the rig takes its framed position from it. The
        // tests use that position as the point of zero shake.
        rig->Snap();
        Runtime::Transform& hud = Runtime::UiFactory::CreateCanvas(scene, "Hud").transform();
        flash = &Runtime::UiFactory::CreateImage(hud, "Flash", {0.5F, 0.5F}, {}, {10.0F, 10.0F}, Runtime::Color::clear());
        impact = &scene.CreateGameObject("Impact").AddComponent<MatchImpact>([this](MatchImpact& m) {
            m.rig = rig;
            m.flash = flash;
        });
        // One frame runs with everything wired up, so the tests start from a settled camera.
        engine->RunFrame();
    }

    /// The time scale after each of `frames` frames.
    std::vector<float> Scales(int frames) {
        // Each value is read after its frame, so index 0 is the first frame following the call.
        // Some tests ignore the result and use this just to let time pass.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame();
            out.push_back(Runtime::Time::timeScale());
        }
        return out;
    }

    // The scene owns these objects; the fixture only points at them.
    Runtime::CameraRig2D* rig = nullptr;
    Runtime::GameObject* target = nullptr;
    Runtime::Image* flash = nullptr;
    MatchImpact* impact = nullptr;
};

TEST_F(MatchImpactTest, HitsStopTheGameForFramesByWeightAndAKnockoutAddsSlowMotionAndAFlash) {
    struct Case {
        const char* name;
        float damage;
        bool knockout;
        int stopFrames;
        int slowFrames;
    };
    // With 100 as the second argument, damage 2 stops nothing and 4 does, so the limit for a heavy
    // hit lies between them. The knockout deals just 1, which shows that the flag and not the
    // damage picks its longer treatment.
    for (const Case& c : {Case{"a light hit", 2.0F, false, 0, 0}, Case{"a heavy hit", 4.0F, false, MatchImpact::kHeavyStopFrames, 0},
                          Case{"a knockout", 1.0F, true, MatchImpact::kKnockoutStopFrames, MatchImpact::kSlowFrames}}) {
        SCOPED_TRACE(c.name);
        impact->OnHit(c.damage, 100.0F, c.knockout);
        // Three frames more than the effect lasts, to see the scale return to 1.
        const std::vector<float> scales = Scales(c.stopFrames + c.slowFrames + 3);
        for (int i = 0; i < static_cast<int>(scales.size()); ++i) {
            // Stop first, then slow motion, then normal speed. With 3 stop and 2 slow frames,
            // frames 0 to 2 expect 0, frames 3 and 4 `kSlowScale`, and later ones 1.
            const float expected = i < c.stopFrames ? 0.0F : (i < c.stopFrames + c.slowFrames ? MatchImpact::kSlowScale : 1.0F);
            EXPECT_FLOAT_EQ(scales[static_cast<std::size_t>(i)], expected) << "frame " << i;
        }
        // Lets the shake and flash run out so that the next case starts clean.
        Scales(MatchImpact::kShakeFrames + MatchImpact::kFlashFrames);
    }
}

TEST_F(MatchImpactTest, TheShakeScalesWithTheDamageAndLeavesTheCameraOnItsFramedSpot) {
    const Runtime::Vector2 framed = rig->transform().position();
    // Holds the previous hit's peak. Starting at 0, it makes the first hit prove that it shakes at
    // all and the second that it shakes harder.
    float lightest = 0.0F;
    for (float damage : {1.0F, 5.0F}) {
        impact->OnHit(damage, 100.0F, false);
        float most = 0.0F;
        // The extra 10 frames run past the end of the shake, so the distance checked afterwards is
        // that of a camera at rest.
        for (int i = 0; i < MatchImpact::kShakeFrames + 10; ++i) {
            engine->RunFrame();
            most = std::max(most, Runtime::Vector2::Distance(rig->transform().position(), framed));
        }
        EXPECT_GT(most, lightest) << damage;
        lightest = most;
        EXPECT_LT(Runtime::Vector2::Distance(rig->transform().position(), framed), 1e-5F) << "the shake leaves no drift";
    }
    // By now this is the peak of the strongest hit, which must stay within the cap.
    EXPECT_LE(lightest, MatchImpact::kMaxShake + 1e-5F);
}

TEST_F(MatchImpactTest, AKnockoutFlashesThenClears) {
    impact->OnHit(1.0F, 100.0F, true);
    engine->RunFrame();
    EXPECT_GT(flash->color.a, 0.3F);
    // Counts on from the frame above, so the flash has had its full length and more.
    Scales(MatchImpact::kFlashFrames + 1);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0F);
}

TEST_F(MatchImpactTest, AnOpenPopupKeepsItsPauseAndEndsTheMoment) {
    impact->OnHit(1.0F, 100.0F, true);
    Scales(2);
    // A popup opens (its modal backdrop) and pauses the game.
    Runtime::Transform& hud = *flash->transform().parent();
    Runtime::GameObject& backdrop = Runtime::UiFactory::CreateImage(hud, "Backdrop", {0.5F, 0.5F}, {}, {10.0F, 10.0F},
                                                                    Runtime::Color::clear())
                                        .gameObject();
    backdrop.AddComponent<Runtime::ModalLayer>();
    Runtime::Time::SetTimeScale(0.0F);
    // A stop or slow motion still running would write its own scale over the pause during these
    // frames, so a steady 0 shows that the impact has let go.
    for (float scale : Scales(MatchImpact::kSlowFrames)) {
        EXPECT_FLOAT_EQ(scale, 0.0F) << "the popup's pause stands";
    }
    // The counters must be dropped, not frozen, or the knockout would carry on once the popup
    // closes.
    EXPECT_EQ(impact->StopFramesLeft(), 0);
    EXPECT_EQ(impact->SlowFramesLeft(), 0);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0F) << "no flash or shake behind the popup";
    EXPECT_EQ(rig->shake, Runtime::Vector2{});
    // Closed, the popup resumes the game; nothing of the knockout is left to slow it.
    Runtime::Destroy(backdrop);
    // The test restores the scale itself, in place of the popup.
    Runtime::Time::SetTimeScale(1.0F);
    for (float scale : Scales(5)) {
        EXPECT_FLOAT_EQ(scale, 1.0F);
    }
}

} // namespace
} // namespace KarvoTest
