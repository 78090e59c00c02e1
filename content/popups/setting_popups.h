#pragma once

namespace Karvo::Content {

/// The templates of the settings popup and the rate popup.
void RegisterSettingPopups();

} // namespace Karvo::Content
