#pragma once
#include <cstdint>
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Runtime {
class Button;
class Text;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
class IGameAds;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// One coin pack of the coin shop, granted for a rewarded video: the coins are added (and saved)
/// only when the video was watched to the end, then fly from the pack to the coin counter, which
/// shows the new total when the last coin sets off. Main thread only.
class PopupShopPack : public Runtime::Component {
public:
    /// Coins flown per grant, whatever the amount.
    static constexpr std::int32_t kFlyingCoins = 10;

    // Template data.
    Runtime::Ref<Runtime::Text> _txtAmount;
    std::int32_t _amount = 0;
    Runtime::Ref<Runtime::Button> _btnBuy;

    /// Tap sound; the rewarded offer.
    void OnButtonBuy();
    /// Adds `coins` and saves at once; the shop flies its coins and then announces the new count.
    void Claim(std::int32_t coins);

protected:
    void Awake() override;
    void Start() override;

private:
    /// The rewarded video; its reward claims the pack.
    void ShowRewardedOffer();
    void PlaySoundTap();

    std::shared_ptr<Manager::DataManager> dataManager;
    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::shared_ptr<Manager::IGameAds> mgAd;
};

} // namespace Karvo::UI
