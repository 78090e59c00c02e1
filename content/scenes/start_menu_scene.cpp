#include "content/scenes/start_menu_scene.h"

#include "content/popups/popup_kit.h"
#include "content/scenes/palette.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

/// A wide rounded button with its label.
Runtime::Button& MenuButton(Runtime::Transform& parent, const char* name, const char* label, Vector2 position,
                            Runtime::Color color) {
    auto& face = UiFactory::CreateImage(parent, name, {0.5F, 0.5F}, position, {640.0F, 150.0F}, color, 40.0F);
    UiFactory::CreateText(face.transform(), "Label", label, {0.5F, 0.5F}, {}, {640.0F, 150.0F}, 76.0F, Palette::Ink);
    return face.gameObject().AddComponent<Runtime::Button>();
}

} // namespace

void BuildStartMenuScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "StartMenuCanvas");
    Runtime::Transform& root = canvas.transform();
    const Vector2 centre{0.5F, 0.5F};

    auto& backdrop = UiFactory::CreateImage(root, "Backdrop", centre, {}, {}, Palette::Night);
    backdrop.rectTransform()->Stretch();
    UiFactory::CreateImage(root, "Horizon", {0.5F, 0.0F}, {0.0F, 160.0F}, {4000.0F, 320.0F}, Palette::Dusk);
    UiFactory::CreateText(root, "Title", "KARVO", centre, {0.0F, 330.0F}, {1400.0F, 180.0F}, 150.0F, Palette::Cream);

    UiFactory::CreateText(root, "Tagline", "Ragdoll brawls with six weapons", centre, {0.0F, 200.0F}, {1400.0F, 70.0F},
                          48.0F, Palette::Muted);
    Runtime::Button& campaign = MenuButton(root, "BtnCampaign", "CAMPAIGN", {0.0F, 20.0F}, Palette::Ember);
    Runtime::Button& vesus = MenuButton(root, "BtnVesus", "VERSUS", {0.0F, -170.0F}, Palette::Sky);
    UiFactory::CreateText(root, "Controls", "Drag the pad or use WASD / arrows to move; let go to attack", centre,
                          {0.0F, -360.0F}, {1700.0F, 60.0F}, 40.0F, Palette::Cream);

    BuildPopupLayer(scene);

    auto& menu = scene.CreateGameObject(UI::StartMenu::kSceneName).AddComponent<UI::StartMenu>();
    menu.btnCampaign = &campaign;
    menu.btnVesus = &vesus;
    const Runtime::Ref<UI::StartMenu> self(&menu);
    campaign.onClick.AddPersistentListener([self] {
        if (UI::StartMenu* m = self.get()) {
            m->OnCampaignClicked();
        }
    });
    vesus.onClick.AddPersistentListener([self] {
        if (UI::StartMenu* m = self.get()) {
            m->OnVesusClicked();
        }
    });
}

} // namespace Karvo::Content
