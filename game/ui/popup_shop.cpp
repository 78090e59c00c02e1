/*
 * Runs the coin shop popup and the flight of earned coins to a counter. Opening it hides the
 * rectangle ad, and closing brings the ad back if a popup still open wants it. OnShown picks the
 * target that EarnCoin later aims at. EarnCoin takes coins from a pool that TakeCoin grows on
 * demand, launches them one after another, and schedules the caller's callback.
 */
#include "game/ui/popup_shop.h"

#include <algorithm>
#include <cmath>

#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/ui/shop_bar.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"

namespace Karvo::UI {

namespace {

/// How far from the start each coin sets off, canvas units.
constexpr float kSpread = 15.0F;

/// The i-th coin's offset from the start, within kSpread on both axes: a golden-angle spiral,
/// so the coins fan out without drawing from the game's seeded random (a grant must not change
/// what a later match draws).
Runtime::Vector2 Scatter(std::int32_t i) {
    const float turn = 2.39996323F * static_cast<float>(i);
    // i * 7 % 10 visits 0 to 9 in mixed order, so the reach stays between 0.35 and 1 times
    // kSpread: 5.25 for coin 0, about 12.8 for coin 1, the full 15 for coin 7.
    const float reach = kSpread * (0.35F + 0.65F * static_cast<float>((i * 7) % 10) / 9.0F);
    return {reach * std::cos(turn), reach * std::sin(turn)};
}

} // namespace

void PopupShop::OnBtnCloseClick() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(Manager::FirebaseManager::category::dialog_shop, "button_close", 0);
    Hide();
}

// Replaces the base step, so the shop closes no other popup whatever _onlyMe says, and hides the
// ad even if one below wants it.
void PopupShop::MakeSureOnShowWithOnlyMe() { mgAd->HideRectangleAd(); }

void PopupShop::MakeSureHideAds() {
    const std::vector<PopupBase<>*> open = OpenPopups(Layer());
    if (AnyWantsAd(open)) {
        // Unlike the base, this shows the ad again, because opening the shop hid it from the
        // popups below.
        mgAd->ShowRectangleAd(_category);
    } else {
        mgAd->HideRectangleAd();
    }
    ResumeWhenNoneOpen(open);
}

void PopupShop::OnShown() {
    // Keeps the template's target before endTransform is overwritten, so a show without a usable
    // bar can fall back to it.
    if (!_templateEnd) {
        _templateEnd = endTransform;
    }
    // The counter of the screen below, when there is one; a match has none.
    const ShopBar* bar = gameObject().scene().FindObjectOfType<ShopBar>();
    endTransform = bar != nullptr && bar->coinIcon ? bar->coinIcon : _templateEnd;
}

Runtime::RectTransform* PopupShop::TakeCoin() {
    for (const Runtime::Ref<Runtime::RectTransform>& coin : _coins) {
        // An inactive coin is a free one, as each flight ends by deactivating its coin; the pool
        // grows only when none is free.
        if (Runtime::RectTransform* rt = coin.get(); rt != nullptr && !rt->gameObject().activeSelf()) {
            rt->gameObject().SetActive(true);
            return rt;
        }
    }
    if (!prefabCoin) {
        return nullptr;
    }
    Runtime::RectTransform& made = prefabCoin(transform());
    made.gameObject().SetActive(true);
    _coins.emplace_back(&made);
    return &made;
}

void PopupShop::EarnCoin(std::int32_t quantity, Runtime::Vector2 startPosition, std::function<void()> callbackComplete) {
    // Drops finished flights, so the list does not grow with every grant.
    std::erase_if(_listDot, [](const Runtime::SequencePtr& s) { return !s->IsActive(); });
    const Runtime::RectTransform* end = endTransform.get();
    double delay = 0.0;
    for (std::int32_t i = 0; i < quantity; ++i) {
        Runtime::RectTransform* coin = TakeCoin();
        if (coin == nullptr) {
            // Stops launching when no coin can be had; the callback is still scheduled below.
            break;
        }
        coin->transform().SetLocalScale({1.0F, 1.0F});
        coin->SetWorldPosition(startPosition + Scatter(i));
        const Runtime::Vector2 from = coin->anchoredPosition;
        // The anchored position that puts the coin on the target (the shop does not move meanwhile).
        Runtime::Vector2 to = from;
        if (end != nullptr) {
            // Places the coin on the target for a moment so that the transform converts the world
            // position into the coin's own anchored space, then puts it back.
            coin->SetWorldPosition(end->WorldPosition());
            to = coin->anchoredPosition;
            coin->anchoredPosition = from;
        }
        Runtime::Tweens::Play(coin->gameObject(), Runtime::Tweens::PunchScale(coin->transform(), {0.25F, 0.25F}, 0.2, 10, 1.0F))
            ->SetUpdate(Runtime::TimeKind::Unscaled);
        const Runtime::Ref<Runtime::RectTransform> ref(coin);
        Runtime::SequencePtr flight = Runtime::Tweens::NewSequence(coin->gameObject());
        // Coin i waits i times kCoinInterval before it flies, and hiding it on arrival returns it
        // to the pool.
        flight->AppendInterval(delay)
            .Append(Runtime::UiTweens::MoveTo(*coin, to, kCoinFlight))
            .AppendCallback([ref] {
                if (Runtime::RectTransform* rt = ref.get()) {
                    rt->gameObject().SetActive(false);
                }
            })
            .SetUpdate(Runtime::TimeKind::Unscaled);
        _listDot.push_back(std::move(flight));
        delay += kCoinInterval;
    }
    // The delay is now the number of launched coins times kCoinInterval, so the callback is timed
    // by the launches and not by the last landing. A quantity of 0 launches nothing and still
    // calls back.
    Runtime::SequencePtr done = Runtime::Tweens::NewSequence(gameObject());
    done->AppendInterval(delay)
        .AppendCallback([callback = std::move(callbackComplete)] {
            if (callback) {
                callback();
            }
        })
        .SetUpdate(Runtime::TimeKind::Unscaled);
}

std::int32_t PopupShop::FlyingCoins() const {
    // Coins are active from the moment they are taken, so those still waiting to set off count
    // too.
    return static_cast<std::int32_t>(std::count_if(_coins.begin(), _coins.end(), [](const auto& coin) {
        const Runtime::RectTransform* rt = coin.get();
        return rt != nullptr && rt->gameObject().activeSelf();
    }));
}

} // namespace Karvo::UI
