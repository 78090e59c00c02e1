#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/match/booster_type.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class Image;
class Text;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
} // namespace Karvo::Manager

namespace Karvo::Controller {
class BoosterController;
} // namespace Karvo::Controller

namespace Karvo::UI {

/// One potion button of the campaign match screen: shows the saved count and, as its fill, the
/// time left of the effect it started. Pressing it drinks a potion (saved at once), or with none
/// left opens the booster shop. Main thread only.
class BoosterButton : public Runtime::Component {
public:
    // Scene data.
    Runtime::Ref<Runtime::Text> quantityTxt;
    Runtime::Ref<Runtime::Image> progress;
    Controller::BoosterType type = Controller::BoosterType::hp_potion;
    /// The potion's name in analytics.
    std::string _boosterName;
    Runtime::Ref<Controller::BoosterController> boosterController;

    /// The count shown.
    std::int32_t quantity = 0;

    void Awake() override;
    /// Listens to UpdateBoosterQuantity, then refreshes.
    void Start() override;
    void OnDestroy() override;

    /// Rereads the saved count.
    void OnUpdateQuantity();
    void OnButtonClicked();

private:
    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::shared_ptr<Manager::DataManager> dataManager;
    std::shared_ptr<Quill::IAudioManager> audioManager;
};

} // namespace Karvo::UI
