#pragma once
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class Button;
} // namespace Runtime

namespace Karvo::UI {

/// Controller of the "StartMenu" scene: the menu music and the two ways into a match. The buttons
/// (wired to the handlers by the scene) start the match straight away with the saved choices (the
/// next campaign level, or a duel on the saved map). Main thread only.
class StartMenu : public Runtime::Component {
public:
    static constexpr const char* kSceneName = "StartMenu";

    // Scene data.
    Runtime::Ref<Runtime::Button> btnCampaign;
    Runtime::Ref<Runtime::Button> btnVesus;

    std::shared_ptr<Quill::IAudioManager> audioManager;

    void Awake() override;
    /// Plays the menu music; preloads the popups.
    void Start() override;

    /// The saved campaign level with the saved weapon choice.
    void OnCampaignClicked();
    /// A versus duel with the saved map, weapons and opponent choice.
    void OnVesusClicked();

private:
    void PlaySoundTap();
};

} // namespace Karvo::UI
