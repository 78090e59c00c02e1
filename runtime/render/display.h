#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Runtime {

class GameLoop;
class Renderer;
class Input;

struct DisplayConfig {
    /// A real window; otherwise an offscreen image of the same size.
    bool windowed = false;
    int width = 1280;
    int height = 720;
    std::string title = "Karvo";
    /// Without a window: draw with GL into an offscreen render target (SDL's offscreen video driver
    /// on EGL, so no X server or screen is needed) instead of the software renderer. Falls back to
    /// the software renderer, with one warning, where GL cannot be had. Once loaded, the GL driver
    /// stays loaded until the process ends: open any window before.
    bool offscreenGl = false;
    /// SDL render driver for the window or offscreen GL ("opengl", "opengles2", "software"); empty
    /// picks "opengl".
    std::string renderDriver;
    /// TTF font used by every text.
    std::string fontPath;
    /// Draw every frame (a window, frame measurement, tests that read pixels); otherwise a frame
    /// is drawn only when asked for (RequestFrame, RequestScreenshot) and the loop runs without
    /// rendering: nothing a run decides depends on drawing.
    bool drawEveryFrame = true;
};

/// Draws one layer of the frame (world sprites, UI canvases).
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(GameLoop& engine, Renderer& renderer) = 0;
};

/// Where frames go: an SDL window, or offscreen (headless) a software surface or a GL render
/// target. Owns the SDL renderer and the input state fed from its events.
class Display {
public:
    /// Throws Runtime::Error with SDL's reason when the window or renderer cannot be made.
    explicit Display(const DisplayConfig& config);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool windowed() const { return _windowed; }
    int width() const;
    int height() const;
    Renderer& renderer() { return *_renderer; }
    Input& input() { return *_input; }
    const std::string& driverName() const { return _driver; }

    /// Appends a pass; passes draw in the order added.
    void AddPass(std::unique_ptr<RenderPass> pass) { _passes.push_back(std::move(pass)); }
    void SetClearColor(Color c) { _clear = c; }

    /// Saves the next rendered frame as PNG (before it is presented); that frame is drawn.
    void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
    /// Draws the next frame even when frames are drawn only on request.
    void RequestFrame() { _frameRequested = true; }
    /// Whether the next Render draws.
    bool drawsNextFrame() const { return _drawEveryFrame || _frameRequested || !_screenshotPath.empty(); }
    /// Frames drawn so far.
    long drawnFrames() const { return _drawnFrames; }
    /// Saves the current frame now; false (and a logged error) on failure.
    bool SaveScreenshot(const std::string& path);

    void SetScreenSleep(bool allowed);

    // Loop-facing.
    void PollEvents(GameLoop& engine);
    /// Draws the frame when drawsNextFrame(), else does nothing.
    void Render(GameLoop& engine);

private:
    void OpenWindow(const DisplayConfig& config);
    /// False, with SDL's reason, when GL is missing; what it made is then released.
    bool OpenOffscreenGl(const DisplayConfig& config, std::string& reason);
    void OpenSoftware(const DisplayConfig& config);
    /// Starts SDL video (with events and controllers) on `videoDriver`, or SDL's choice when null.
    bool StartVideo(const char* videoDriver);
    void ReleaseVideo();
    void Release();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _target = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Input> _input;
    std::vector<std::unique_ptr<RenderPass>> _passes;
    Color _clear = Color::Hex(0x1B2333);
    std::string _screenshotPath;
    std::string _driver;
    // glFinish of the offscreen GL context: nothing presents those frames, so Render waits for them.
    void (*_finishGl)() = nullptr;
    long _drawnFrames = 0;
    bool _windowed = false;
    bool _videoInit = false;
    bool _drawEveryFrame = true;
    bool _frameRequested = false;
};

} // namespace Runtime
