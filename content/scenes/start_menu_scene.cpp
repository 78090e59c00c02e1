#include "content/scenes/start_menu_scene.h"

#include "content/scenes/palette.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

void BuildStartMenuScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "StartMenuCanvas");
    Runtime::Transform& root = canvas.transform();
    const Vector2 centre{0.5F, 0.5F};

    auto& backdrop = UiFactory::CreateImage(root, "Backdrop", centre, {}, {}, Palette::Night);
    backdrop.rectTransform()->Stretch();
    UiFactory::CreateImage(root, "Horizon", {0.5F, 0.0F}, {0.0F, 160.0F}, {4000.0F, 320.0F}, Palette::Dusk);
    UiFactory::CreateText(root, "Title", "KARVO", centre, {0.0F, 330.0F}, {1400.0F, 180.0F}, 150.0F, Palette::Cream);

    auto& panel = UiFactory::CreateImage(root, "ComingSoon", centre, {0.0F, -60.0F}, {1100.0F, 420.0F}, Palette::Ink, 36.0F);
    Runtime::Transform& p = panel.transform();
    UiFactory::CreateText(p, "Heading", "Coming next", centre, {0.0F, 140.0F}, {1000.0F, 70.0F}, 60.0F, Palette::Gold);
    UiFactory::CreateText(p, "Campaign", "Campaign: 30 levels of ragdoll brawls", centre, {0.0F, 30.0F}, {1000.0F, 60.0F},
                          44.0F, Palette::Cream);
    UiFactory::CreateText(p, "Versus", "Versus: duel the CPU or a friend on five maps", centre, {0.0F, -50.0F},
                          {1000.0F, 60.0F}, 44.0F, Palette::Cream);
    UiFactory::CreateText(p, "Weapons", "Gloves, ball, sword, lance, spear and axe", centre, {0.0F, -130.0F},
                          {1000.0F, 60.0F}, 40.0F, Palette::Muted);

    scene.CreateGameObject("StartMenu").AddComponent<UI::StartMenu>();
}

} // namespace Karvo::Content
