#pragma once
#include <string>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"

namespace Karvo::UI {
class ShopBar;
} // namespace Karvo::UI

namespace Runtime {
class Button;
class RectTransform;
class GameObject;
class Scene;
class Transform;
class UiPolygon;
} // namespace Runtime

namespace Karvo::Content {

/// The panel size of the shop, settings and result dialogs, and where their close button sits
/// (on the panel's top-right corner).
inline constexpr Runtime::Vector2 kDialogPanel{1040.0F, 700.0F};
inline constexpr Runtime::Vector2 kDialogClosePosition{kDialogPanel.x * 0.5F - 30.0F, kDialogPanel.y * 0.5F - 30.0F};

/// The popup canvas of a screen, drawn over everything else, with its PopupLayer.
void BuildPopupLayer(Runtime::Scene& scene);

/// A popup's tree while its template is built: the root stays inactive until the template has
/// set the popup's fields, then FinishPopup activates it (its first activation hides it).
struct PopupFrame {
    /// Full-screen dim backdrop that takes every pointer (a ModalLayer).
    Runtime::GameObject* root = nullptr;
    /// The dialog panel; content goes in it, positions from its centre.
    Runtime::Transform* panel = nullptr;
};

/// A popup's root, inactive: a full-screen dim of `dimAlpha` that takes every pointer.
Runtime::GameObject& BuildPopupBackdrop(Runtime::Transform* parent, const std::string& name, float dimAlpha);
/// A dimmed screen with a rounded, rimmed panel of `size` in the middle and, when `title` is not
/// empty, a ribbon of `accent` across the panel's top edge holding it.
PopupFrame BuildPopupFrame(Runtime::Transform* parent, const std::string& name, const std::string& title,
                           Runtime::Vector2 size, Runtime::Color accent);
/// Activates the popup built on `frame`; returns its root.
Runtime::GameObject& FinishPopup(const PopupFrame& frame);

/// A raised button: a face over a darker lip, the label on the face; it darkens while pressed.
Runtime::Button& BuildPopupButton(Runtime::Transform& parent, const std::string& name, const std::string& label,
                                  Runtime::Vector2 position, Runtime::Vector2 size, Runtime::Color face);
/// A small white "AD" tag in a button's top-right corner: the button plays a video.
void BuildAdBadge(Runtime::Button& button);
/// A round red close button ("X").
Runtime::Button& BuildCloseButton(Runtime::Transform& parent, Runtime::Vector2 position);
/// A gold coin of `diameter`, centred at `position`; returns its rectangle.
Runtime::RectTransform& BuildCoinIcon(Runtime::Transform& parent, Runtime::Vector2 position, float diameter);
/// A coin counter (a dark well with a coin and the saved count) anchored at `anchor` of the
/// parent, kept current by its ShopBar; the well is `size`, the coin on its left.
UI::ShopBar& BuildCoinCounter(Runtime::Transform& parent, Runtime::Vector2 anchor, Runtime::Vector2 position,
                              Runtime::Vector2 size);
/// A potion flask whose round body is `diameter` across, centred at `position`: the body with its
/// `liquid`, a neck and a cork. It takes no pointers.
void BuildFlask(Runtime::Transform& parent, Runtime::Vector2 position, float diameter, Runtime::Color liquid);
/// A five-pointed star of `diameter`, centred at `position`.
Runtime::UiPolygon& BuildStar(Runtime::Transform& parent, Runtime::Vector2 position, float diameter,
                              Runtime::Color color);
} // namespace Karvo::Content
