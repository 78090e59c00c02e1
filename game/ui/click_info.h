#pragma once

namespace Engine::UI {

/// One press: game-clock seconds when it went down and came up.
struct ClickInfo {
    double DownTime = 0.0;
    double UpTime = 0.0;
};

} // namespace Engine::UI
