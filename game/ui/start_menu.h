#pragma once
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class Button;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// Controller of the "StartMenu" scene, the home screen: the menu music, the first-run bonus
/// report, the one-time rate prompt, settings, and the two ways into a match (the campaign
/// through the booster shop, the versus set-up screen). Main thread only.
class StartMenu : public Runtime::Component {
public:
    static constexpr const char* kSceneName = "StartMenu";

    // Scene data.
    Runtime::Ref<Runtime::Button> btnCampaign;
    Runtime::Ref<Runtime::Button> btnVesus;

    std::shared_ptr<Quill::IAudioManager> audioManager;
    std::shared_ptr<Manager::DataManager> dataManager;

    void Awake() override;
    /// Music, the shop event, the preload, the rate prompt on the second session, the first-run bonus.
    void Start() override;
    /// Saves the game, then unsubscribes.
    void OnDestroy() override;

    /// The ShowShop event: the coin shop.
    void OnShowShop();
    void OnSettingClicked();
    /// The booster shop, whose level button leads to the campaign screen (no close button).
    void OnCampaignClicked();
    /// The versus set-up screen.
    void OnVesusClicked();

private:
    void PlaySoundTap();
    void GrantFirstRunBonus();

    std::shared_ptr<Engine::Manager::EventManager> _events;
};

} // namespace Karvo::UI
