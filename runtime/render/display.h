#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Runtime {

class Engine;
class Renderer;
class Input;

struct DisplayConfig {
    /// A real window; otherwise an offscreen image of the same size.
    bool windowed = false;
    int width = 1280;
    int height = 720;
    std::string title = "Karvo";
    /// SDL render driver for the window ("opengl", "opengles2", "software"); empty picks the best.
    std::string renderDriver;
    /// TTF font used by every text.
    std::string fontPath;
};

/// Draws one layer of the frame (world sprites, UI canvases).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(Engine& engine, Renderer& renderer) = 0;
};

/// Where frames go: an SDL window, or an offscreen surface (headless). Owns the SDL renderer and
/// the input state fed from its events.
class Display {
public:
    /// Throws Runtime::Error with SDL's reason when the window or renderer cannot be made.
    explicit Display(const DisplayConfig& config);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool windowed() const { return _window != nullptr; }
    int width() const;
    int height() const;
    Renderer& renderer() { return *_renderer; }
    Input& input() { return *_input; }
    const std::string& driverName() const { return _driver; }

    /// Appends a pass; passes draw in the order added.
    void AddPass(std::unique_ptr<RenderPass> pass) { _passes.push_back(std::move(pass)); }
    void SetClearColor(Color c) { _clear = c; }

    /// Saves the next rendered frame as PNG (before it is presented).
    void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
    /// Saves the current frame now; false (and a logged error) on failure.
    bool SaveScreenshot(const std::string& path);

    void SetScreenSleep(bool allowed);

    // Engine-facing.
    void PollEvents(Engine& engine);
    void Render(Engine& engine);

private:
    void Release();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Input> _input;
    std::vector<std::unique_ptr<RenderPass>> _passes;
    Color _clear = Color::Hex(0x1B2333);
    std::string _screenshotPath;
    std::string _driver;
    bool _videoInit = false;
};

} // namespace Runtime
