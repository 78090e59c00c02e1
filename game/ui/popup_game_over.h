#pragma once
#include "game/match/my_event_id.h"
#include "game/ui/popup_base.h"

namespace Karvo::UI {

/// The defeat screen: replay (back to the mode's set-up screen) or home.
class PopupGameOver : public PopupBase<PopupGameOver> {
public:
    static constexpr const char* kClassName = "PopupGameOver";

    /// Tap sound, close, then the Replay event.
    void OnButtonReplayPressed();
    /// Tap sound, close, then the GoHome event.
    void OnBtnHomePressed();

protected:
    /// The mode's interstitial.
    void OnShown() override;

private:
    void CloseAndSend(Engine::Manager::MyEventID id, const char* buttonName);
};

} // namespace Karvo::UI
