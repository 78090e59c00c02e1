#pragma once

namespace Karvo::Content {

/// The templates of the confirmation and waiting popups.
void RegisterDialogPopups();

} // namespace Karvo::Content
