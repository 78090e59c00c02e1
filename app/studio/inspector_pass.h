#pragma once
#include <memory>

#include "runtime/render/display.h"

namespace Karvo::App {

class Inspector;

/// Draws the inspector over everything else while it is open: its panel, tabs, the open tab's
/// lines and buttons, and the frame-timing graph. Holds the inspector weakly: drawing stops
/// when it is gone. Add it last.
class InspectorPass : public Runtime::RenderPass {
public:
    explicit InspectorPass(std::weak_ptr<const Inspector> inspector) : _inspector(std::move(inspector)) {}
    void Draw(Runtime::GameLoop& engine, Runtime::Renderer& renderer) override;

private:
    static void DrawGraph(const Inspector& inspector, Runtime::Renderer& renderer, float top);

    std::weak_ptr<const Inspector> _inspector;
};

} // namespace Karvo::App
