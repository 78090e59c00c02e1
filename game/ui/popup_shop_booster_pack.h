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

namespace Runtime {
class Text;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
class IGameAds;
} // namespace Karvo::Manager

namespace Karvo::UI {

/// One potion offer of the booster shop: bought with coins, or for a rewarded video. Every
/// change to the coins and the potion count is saved at once; short of coins, the out-of-coin
/// question offers the coin shop. Main thread only.
class PopupShopBoosterPack : public Runtime::Component {
public:
    // Template data, in this order.
    Controller::BoosterType type = Controller::BoosterType::hp_potion;
    /// The potion's name in analytics.
    std::string _boosterName;
    Runtime::Ref<Runtime::Text> _txtCost;
    std::int32_t _cost = 0;
    Runtime::Ref<Runtime::Text> _quantity;

    /// The price and the saved count.
    void ConfigUi();
    /// Pays `_cost` coins for one potion, or asks whether to buy coins.
    void OnButtonBuyByCoin();
    /// A rewarded video; watched to the end, it gives one potion.
    void OnButtonBuyByRewardedAd();
    /// One more potion, saved; announces the coins and the potion counts.
    void AddOneQuantity();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<Manager::DataManager> dataManager;
    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::shared_ptr<Manager::IGameAds> mgAd;
};

} // namespace Karvo::UI
