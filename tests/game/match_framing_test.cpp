#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/fighter_variants.h"
#include "game/entities/fighter_look.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon_type.h"
#include "game/match/autopilot.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "game/match/level_view_campaign.h"
#include "game/match/level_view_vesus.h"
#include "game/match/match_impact.h"
#include "game/ui/joystick.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_render_pass.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::WeaponType;
using Karvo::Manager::EnemyStrategy;
using Karvo::Manager::LevelManager;
using Runtime::Vector2;

/// A window 720 pixels high: the smallest the game is played in.
constexpr float kOutputHeight = 720.0F;
/// A standing fighter's height, soles to the top of the head, world units at scale 1.
constexpr float kFighterHeight = 3.64F;
/// The least a fighter may measure on such a window.
constexpr float kReadablePixels = 140.0F;

/// Screen rectangles in logical view pixels, y up (as canvases have them).
struct Box {
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    void Add(Vector2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

/// Matches drawn at 1280×720 as the game draws them: the camera's framing keeps every fighter big
/// enough to read and clear of the on-screen pads. With KARVO_SHOTS_DIR set, each case also saves
/// its frame there as PNG (the screenshots the framing was judged by).
class MatchFramingTest : public MatchTest {
protected:
    MatchFramingTest() {
        Runtime::DisplayConfig config;
        config.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // Drawn only for the screenshots; the checks read the scene.
        config.drawEveryFrame = false;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
        engine->display()->AddPass(std::make_unique<Runtime::WorldRenderPass>());
        engine->display()->AddPass(std::make_unique<Runtime::UiRenderPass>());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
        }
    }

    /// Saves the next frame as `name`.png under KARVO_SHOTS_DIR, when it is set.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("KARVO_SHOTS_DIR")) {
            engine->display()->RequestScreenshot(std::string(dir) + "/" + name + ".png");
            engine->RunFrame();
        }
    }

    /// Where a fighter's drawn limbs are on the screen.
    static Box ScreenBox(const Ragdoll& fighter) {
        const Runtime::Camera& camera = *Runtime::Camera::main();
        Box box;
        for (const Runtime::SpriteRenderer* sprite :
             fighter.gameObject().GetComponentsInChildren<Runtime::SpriteRenderer>(false)) {
            if (sprite->GetComponent<RagdollCreatures::RagdollLimb>() == nullptr) {
                continue;
            }
            const Vector2 p = camera.WorldToScreenPoint(sprite->transform().position());
            box.Add({p.x, camera.pixelHeight() - p.y});
        }
        return box;
    }

    /// The pad's base (its drawn disc) on the screen.
    static Box PadBox(const Joystick& pad) {
        const Runtime::CanvasRect r = pad.background->WorldRect();
        const float scale = pad.canvas() != nullptr ? pad.canvas()->scaleFactor() : 1.0F;
        Box box;
        box.Add(Vector2{r.x, r.y} * scale);
        box.Add(Vector2{r.x + r.width, r.y + r.height} * scale);
        return box;
    }

    /// How tall a standing fighter of `scale` is drawn on a 720-pixel-high window.
    static float FighterPixels(float scale) {
        return kFighterHeight * scale * kOutputHeight / (2.0F * Runtime::Camera::main()->orthographicSize);
    }
};

TEST_F(MatchFramingTest, AtTheStartOfEveryVersusMapNoPadCoversAFighterAndFightersReadLarge) {
    LevelManager::currentMode = LevelManager::GameMode::Vesus;
    LevelManager::weapon = WeaponType::Spear;
    LevelManager::enemy_weapon = WeaponType::Sword;
    for (int map = 1; map <= 5; ++map) {
        for (bool player2 : {false, true}) {
            SCOPED_TRACE("map " + std::to_string(map) + (player2 ? ", two players" : ", against the CPU"));
            LevelManager::currentMap = map;
            levels->data.player2 = player2;
            auto& scene = LoadMatch<Karvo::UI::LevelSceneVesus>(Karvo::UI::LevelSceneVesus::kSceneName);
            // Both fighters land on their starts.
            Frames(40);
            auto* view = dynamic_cast<LevelViewVesus*>(scene.levelView.get());
            ASSERT_NE(view, nullptr);
            std::vector<const Joystick*> pads{scene.joystickLeft.get()};
            if (player2) {
                pads.push_back(scene.joystickRight.get());
            }
            const Runtime::Camera& camera = *Runtime::Camera::main();
            for (const Ragdoll* fighter : {view->Player(), view->Opponents().front()}) {
                const Box body = ScreenBox(*fighter);
                // The limbs' joints, and a unit of room for their width and a held weapon.
                const float room = camera.pixelHeight() / (2.0F * camera.orthographicSize);
                EXPECT_TRUE(body.left >= room && body.right <= camera.pixelWidth() - room && body.bottom >= 0.0F &&
                            body.top <= camera.pixelHeight() - room)
                    << fighter->gameObject().name() << " is in view";
                for (const Joystick* pad : pads) {
                    EXPECT_FALSE(body.Overlaps(PadBox(*pad))) << fighter->gameObject().name() << " under " << pad->gameObject().name();
                }
            }
            EXPECT_GE(FighterPixels(1.0F), kReadablePixels);
            Shot("versus" + std::to_string(map) + (player2 ? "-2p" : "") + "-spawn");
        }
    }
}

TEST_F(MatchFramingTest, ACampaignCrowdOfTenEnemiesAndTheBossReadsAsOneSideAgainstTheOther) {
    // Twelve enemies that do not fall, a player that does not either and fights by itself.
    PlayLevel(EnemyStrategy(1, "duel", 0, 0, {2, 2, 2, 2, 2, 2}, {1000000, 1000000, 1000000, 1000000, 1000000, 1000000}));
    auto& scene = LoadMatch<Karvo::UI::LevelSceneCampaign>(Karvo::UI::LevelSceneCampaign::kSceneName);
    auto* view = dynamic_cast<LevelViewCampaign*>(scene.levelView.get());
    ASSERT_NE(view, nullptr);
    view->player->SetWeapon(WeaponType::Sword, 1.0e6F);
    scene.gameObject().AddComponent<Karvo::Match::Autopilot>().timeLimit = 0.0;
    Shot("campaign-spawn");
    const Box pad = PadBox(*scene.joystick);
    EXPECT_FALSE(ScreenBox(*view->player).Overlaps(pad)) << "the player starts clear of the pad";

    engine->RunUntil([&] { return view->currentNumEnemies == 10; }, 80.0);
    ASSERT_EQ(view->currentNumEnemies, 10);
    // The boss comes only once the crowd is beaten; it joins here so one frame compares them.
    view->CreateNewEnemy(WeaponType::Axe, 1.0e6F, true, false);
    RunSeconds(3.0);
    Shot("campaign-crowd-10-and-boss");
    // A knockout's first frames: the flash over the world and the camera shaken off its spot.
    Karvo::Match::MatchImpact::Of(engine->scenes().activeScene())->OnHit(1.0F, 100.0F, true);
    engine->RunFrame();
    Shot("campaign-knockout-flash");
    // The counter's widest text.
    scene.sceneCallback.UpdateNumEnemies(0);
    ASSERT_EQ(scene.numEnemies->text, "Boss");
    Shot("campaign-counter-boss");

    EXPECT_GE(FighterPixels(1.0F), kReadablePixels);
    // Each regular enemy in the crowd looks different from the one before it, and none looks
    // like the player's side or the boss.
    std::vector<Runtime::Color> colours;
    for (const Runtime::Ref<Ragdoll>& enemy : view->enemies) {
        colours.push_back(enemy->Color());
        EXPECT_NE(enemy->Color(), view->player->Color());
    }
    for (std::size_t i = 1; i < colours.size(); ++i) {
        EXPECT_NE(colours[i], colours[i - 1]) << "enemy " << i;
    }
    const std::vector<Ragdoll*> opponents = view->Opponents();
    const auto boss = std::find_if(opponents.begin(), opponents.end(), [](const Ragdoll* r) { return r->IsBoss(); });
    ASSERT_NE(boss, opponents.end());
    EXPECT_GT((*boss)->transform().lossyScale().y, 1.2F) << "the boss stands taller";
}

} // namespace
} // namespace KarvoTest
