#pragma once
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Runtime {
class RectTransform;
class Text;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// The coin counter of a screen with its shop button; it redraws on every UpdateCoin event.
/// Main thread only.
class ShopBar : public Runtime::Component {
public:
    // Scene data.
    Runtime::Ref<Runtime::Text> cointTxt;
    /// The coin beside the count: where the coin shop's flying coins land.
    Runtime::Ref<Runtime::RectTransform> coinIcon;

    /// The saved coin count, in decimal.
    void UpdateCoin();
    /// Tap sound; the coin shop.
    void OnBtnShopClicked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::shared_ptr<Manager::DataManager> dataManager;
};

} // namespace Karvo::UI
