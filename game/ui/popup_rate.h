#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/ui/popup_base.h"
#include "runtime/core/color.h"

namespace Runtime {
class GameObject;
class Graphic;
class InputField;
} // namespace Runtime

namespace Karvo::UI {

/// The one-time rate prompt: five stars; five send the player to the store page, fewer ask for
/// feedback handed to the mail app; then a thank-you page. Showing it marks the game rated.
class PopupRate : public PopupBase<PopupRate> {
public:
    static constexpr const char* kClassName = "PopupRate";
    static constexpr const char* kSubject = "Karvo User Message";
    /// Longest feedback body put into the mail link, in bytes.
    static constexpr std::size_t kMaxBody = 2000;

    // Template data.
    Runtime::Ref<Runtime::GameObject> _rateContainer;
    Runtime::Ref<Runtime::GameObject> _suggestionContainer;
    Runtime::Ref<Runtime::GameObject> _thankContainer;
    Runtime::Color _starLight = Runtime::Color::Hex(0xFFC857);
    Runtime::Color _starGray = Runtime::Color::Hex(0x3B4A73);
    std::array<Runtime::Ref<Runtime::Graphic>, 5> _stars;
    Runtime::Ref<Runtime::InputField> _txtFeedback;
    int _starsAmount = 0;

    /// This game's store page and feedback address (build settings).
    static std::string RateStoreLink();
    static std::string FeedbackMailAddress();
    /// The feedback mail link: the body percent-encoded and capped at kMaxBody, so no text adds a header.
    static std::string MailLink(std::string_view address, std::string_view body);

    void OnButtonStar(int stars);
    void OnButtonRate();
    void OnButtonSend();
    /// Whether star `index` (0-based) is lit.
    bool StarLit(std::size_t index) const;

protected:
    /// The first show: the rate page only, and the game counts as rated.
    void OnShown() override;

private:
    static void Page(const Runtime::Ref<Runtime::GameObject>& page, bool shown);
    void MarkRated();

    bool _started = false;
};

} // namespace Karvo::UI
