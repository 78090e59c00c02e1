#pragma once

namespace Karvo::Content {

/// The templates of the booster shop and the coin shop.
void RegisterShopPopups();

} // namespace Karvo::Content
