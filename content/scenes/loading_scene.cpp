/*
 * Builds the start-up screen: a full backdrop with the title, and below it a bar group holding a
 * caption, a track and a fill. The Launcher receives the group, the fill's rect and the caption,
 * and drives them from there; nothing here animates.
 */
#include "content/scenes/loading_scene.h"

#include "content/scenes/palette.h"
#include "game/manager/launcher.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

void BuildLoadingScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "LoadingCanvas");
    Runtime::Transform& root = canvas.transform();
    const Vector2 centre{0.5F, 0.5F};

    // The empty size does not matter, since Stretch makes the backdrop fill the canvas.
    auto& backdrop = UiFactory::CreateImage(root, "Backdrop", centre, {}, {}, Palette::Night);
    backdrop.rectTransform()->Stretch();
    UiFactory::CreateImage(root, "Horizon", {0.5F, 0.0F}, {0.0F, 160.0F}, {4000.0F, 320.0F}, Palette::Dusk);

    UiFactory::CreateText(root, "Title", "KARVO", centre, {0.0F, 170.0F}, {1400.0F, 220.0F}, 200.0F, Palette::Cream);
    UiFactory::CreateText(root, "Tagline", "ragdoll duels", centre, {0.0F, 30.0F}, {1400.0F, 80.0F}, 56.0F, Palette::Ember);

    // The bar group slides away when start-up is done; its fill grows from the left edge.
    Runtime::RectTransform& bar = UiFactory::CreateRect(root, "LoadingBar", centre, {0.0F, -300.0F}, {1200.0F, 160.0F});
    // Caption and track are children of the bar group, so they move with it.
    Runtime::Text& label =
        UiFactory::CreateText(bar.transform(), "LoadText", "Loading...", centre, {0.0F, 60.0F}, {1200.0F, 60.0F}, 44.0F, Palette::Muted);
    auto& track = UiFactory::CreateImage(bar.transform(), "Track", centre, {0.0F, -20.0F}, {1200.0F, 64.0F}, Palette::Ink, 32.0F);
    // Starts with zero width. The inset of 12 from the track's left end equals the space above and
    // below it: (64 - 40) / 2.
    auto& fill = UiFactory::CreateImage(track.transform(), "Fill", {0.0F, 0.5F}, {12.0F, 0.0F}, {0.0F, 40.0F}, Palette::Ember, 20.0F);
    // With the pivot on the left edge, added width extends to the right only; a centred pivot
    // would spread it both ways.
    fill.rectTransform()->pivot = {0.0F, 0.5F};

    auto& launcher = scene.CreateGameObject("Launcher").AddComponent<Manager::Launcher>();
    launcher.loadingBar = &bar;
    launcher.progress = fill.rectTransform();
    launcher.loadText = &label;
}

} // namespace Karvo::Content
