#pragma once
#include "runtime/core/component.h"

namespace Karvo::UI {

/// Controller of the "StartMenu" scene. The campaign and versus screens it leads to arrive with
/// the match builds; until then the scene shows what is coming.
class StartMenu : public Runtime::Component {};

} // namespace Karvo::UI
