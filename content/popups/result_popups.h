#pragma once

namespace Karvo::Content {

/// The templates of the victory, continue and game-over popups.
void RegisterResultPopups();

} // namespace Karvo::Content
