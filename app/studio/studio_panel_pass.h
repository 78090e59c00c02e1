#pragma once
#include <memory>

#include "runtime/render/display.h"

namespace Karvo::App {

class StudioPanel;

/// Draws the inspector over everything else while it is open: its panel, tabs, the open tab's
/// lines and buttons, and the frame-timing graph. Holds the inspector weakly: drawing stops
/// when it is gone. Add it last.
class StudioPanelPass : public Runtime::RenderPass {
public:
    explicit StudioPanelPass(std::weak_ptr<const StudioPanel> inspector) : _inspector(std::move(inspector)) {}
    void Draw(Runtime::GameLoop& engine, Runtime::Renderer& renderer) override;

private:
    static void DrawGraph(const StudioPanel& inspector, Runtime::Renderer& renderer, float top);

    std::weak_ptr<const StudioPanel> _inspector;
};

} // namespace Karvo::App
