#pragma once
#include "game/ui/popup_base.h"

namespace Runtime {
class GameObject;
class Text;
class Toggle;
} // namespace Runtime

namespace Karvo::UI {

/// The settings: sound and music switches drawn from the audio manager, the app version, a close
/// button and, where the opener offers them, continue and home. Home from a match may show an
/// interstitial and reports the match as quit.
class PopupSetting : public PopupBase<PopupSetting> {
public:
    static constexpr const char* kClassName = "PopupSetting";

    // Template data.
    /// Groups the continue and home buttons.
    Runtime::Ref<Runtime::GameObject> buttons;
    Runtime::Ref<Runtime::Toggle> toggleSound;
    Runtime::Ref<Runtime::Toggle> toggleMusic;
    Runtime::Ref<Runtime::Text> versionText;

    void EnableButtons(bool enable);
    /// Whether going home from here shows an interstitial (only a match sets it).
    bool ShowInterstitial() const { return _showInterstitial; }
    void SetShowInterstitial(bool value) { _showInterstitial = value; }

    void OnSoundToglePressed();
    void OnMusicToglePresssed();
    void OnBtnContinuePressed();
    void OnBtnHomePressed();
    void OnButtonClose();

protected:
    /// The switches from the audio manager; "Version: name.code".
    void OnShown() override;

private:
    void DrawSwitches();
    /// "level_quit" of the match the popup was opened from.
    void ReportQuit();

    bool _showInterstitial = false;
};

} // namespace Karvo::UI
