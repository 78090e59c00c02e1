/*
 * Opens a place to draw (a window, a hidden window with a GL texture, or a surface in memory),
 * then turns SDL events into input and passes into pictures. The constructor tries one path and
 * builds the Renderer on the SDL renderer which that path leaves behind. After that, PollEvents
 * feeds the frame's input and Render draws, skipping frames that nothing asked for. Failed starts
 * and the destructor share the release code, which nulls each handle it frees, so it can run after
 * a partial start.
 */
#include "runtime/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <utility>

#include "runtime/core/game_loop.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/event_system.h"

namespace Runtime {
namespace {

// StartVideo and ReleaseVideo must use the same flags: SDL counts the users of each subsystem, and
// unequal flags would leave a count off.
constexpr Uint32 kVideoSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// The result is an index for SDL_CreateRenderer. For that call -1 means "let SDL choose", which
// OpenWindow relies on, while OpenOffscreenGl treats -1 as a failure.
int FindDriver(const std::string& name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
            return i;
        }
    }
    return -1;
}

// Mesa's GL driver does not free all it allocated when it is unloaded, so each offscreen display
// made and dropped would leak a little: once one has loaded it, the GL library and the video
// system holding it stay loaded until the process ends.
bool g_offscreenGlKept = false;

// Takes one extra count on the GL library and on the video system, so the SDL_QuitSubSystem in
// ReleaseVideo no longer brings video down to zero. The flag is set only when both calls succeed.
void KeepOffscreenGl() {
    if (!g_offscreenGlKept) {
        g_offscreenGlKept = SDL_GL_LoadLibrary(nullptr) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
}

// How the game draws on a renderer chosen by name: batched draw calls, smoothly scaled images.
void UseGameRenderHints() {
    // SDL reads the batching hint when it creates a renderer and the scale hint when it creates a
    // texture, so call this before SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

} // namespace

Display::Display(const DisplayConfig& config) : _input(std::make_unique<Input>()) {
    if (TTF_Init() != 0) {
        throw Error(std::string("Cannot start the font library: ") + TTF_GetError());
    }
    _windowed = config.windowed;
    _drawEveryFrame = config.drawEveryFrame;
    if (config.windowed) {
        OpenWindow(config);
    } else if (config.offscreenGl) {
        // On false, OpenOffscreenGl has already released its video parts, so OpenSoftware starts
        // from null handles. The font library stays running.
        if (std::string reason; !OpenOffscreenGl(config, reason)) {
            Log::Warning("Offscreen GL unavailable (" + reason + "), drawing with the software renderer");
            OpenSoftware(config);
        }
    } else {
        OpenSoftware(config);
    }
    // A constructor that throws never reaches the destructor, so Release must be called here. The
    // reason is copied first because the SDL calls made while releasing can replace the error
    // text.
    if (_sdlRenderer == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw Error("Cannot create a renderer: " + reason);
    }
    // Asks SDL which driver it really used: after a fallback it can differ from
    // config.renderDriver.
    SDL_RendererInfo info;
    SDL_GetRendererInfo(_sdlRenderer, &info);
    _driver = info.name;
    _renderer = std::make_unique<Renderer>(_sdlRenderer, config.fontPath);
}

Display::~Display() { Release(); }

bool Display::StartVideo(const char* videoDriver) {
    // SDL_VIDEODRIVER (the tests ask for "dummy", which has no GL) would win over the driver asked
    // for. A video system already running keeps its driver.
    if (videoDriver != nullptr && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver, SDL_HINT_OVERRIDE);
    }
    // _videoInit records that this display holds a count on the video system; ReleaseVideo gives
    // it back, and PollEvents reads events only while it is set.
    _videoInit = SDL_InitSubSystem(kVideoSystems) == 0;
    // The override is wanted only for the init call above. Left set, it would also steer a later
    // StartVideo(nullptr) to this driver.
    if (videoDriver != nullptr) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    return _videoInit;
}

void Display::OpenWindow(const DisplayConfig& config) {
    // The kept video system holds on to its driver, and StartVideo cannot change the driver of a
    // running one, so a window opened now could land where no screen shows it.
    if (g_offscreenGlKept) {
        Release();
        throw Error("Cannot open the game window: this process already draws offscreen with GL");
    }
    if (!StartVideo(nullptr)) {
        const std::string reason = SDL_GetError();
        Release();
        throw Error("Cannot start the video system: " + reason);
    }
    UseGameRenderHints();
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw Error("Cannot open the game window: " + reason);
    }
    // An unknown driver name gives -1 here, which leaves the choice to SDL instead of failing.
    const int index = FindDriver(config.renderDriver.empty() ? "opengl" : config.renderDriver);
    _sdlRenderer = SDL_CreateRenderer(_window, index, 0);
    // Retries only if a particular driver was tried; with index -1 the second call would repeat
    // the first. If this fails too, the constructor sees the null renderer and throws.
    if (_sdlRenderer == nullptr && index >= 0) {
        Log::Warning(std::string("Render driver unavailable, using the default: ") + SDL_GetError());
        _sdlRenderer = SDL_CreateRenderer(_window, -1, 0);
    }
}

bool Display::OpenOffscreenGl(const DisplayConfig& config, std::string& reason) {
    // Taking the text by value copies SDL's error string before ReleaseVideo makes further SDL
    // calls that could overwrite it.
    auto fail = [&](std::string why) {
        reason = std::move(why);
        ReleaseVideo();
        return false;
    };
    const std::string driver = config.renderDriver.empty() ? "opengl" : config.renderDriver;
    const int index = FindDriver(driver);
    SDL_RendererInfo info;
    if (index < 0 || SDL_GetRenderDriverInfo(index, &info) != 0) {
        return fail("no render driver \"" + driver + "\"");
    }
    // Asking for "software" ends here, since that driver lacks the accelerated flag, and the
    // constructor then falls back to OpenSoftware.
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        return fail("\"" + driver + "\" does not draw with GL");
    }
    // The offscreen video driver makes its GL context through EGL: no X server, no screen.
    if (!StartVideo("offscreen")) {
        return fail(SDL_GetError());
    }
    UseGameRenderHints();
    // Hidden, so a video system that was already running on a desktop shows nothing either.
    _window = SDL_CreateWindow(config.title.c_str(), 0, 0, config.width, config.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window == nullptr) {
        return fail(SDL_GetError());
    }
    // SDL_GL_LoadLibrary needs a running video system, so this comes after StartVideo. It comes
    // before the steps below so that a failure there does not unload GL again.
    KeepOffscreenGl();
    _sdlRenderer = SDL_CreateRenderer(_window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (_sdlRenderer == nullptr) {
        return fail(SDL_GetError());
    }
    // Frames go to a texture: a hidden window's own pixels are not kept by every video driver.
    _target = SDL_CreateTexture(_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, config.width,
                                config.height);
    if (_target == nullptr || SDL_SetRenderTarget(_sdlRenderer, _target) != 0) {
        return fail(SDL_GetError());
    }
    // The lookup may return null; Render then skips the wait.
    _finishGl = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return true;
}

// The software renderer draws straight into _surface, so the surface must outlive it. If the
// surface cannot be made, the renderer stays null and the constructor reports it.
void Display::OpenSoftware(const DisplayConfig& config) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    _sdlRenderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
}

// Frees in reverse order of creation: the texture belongs to the renderer, the renderer draws into
// the surface or window, and the window needs the video system.
void Display::ReleaseVideo() {
    _finishGl = nullptr;
    if (_target != nullptr) {
        SDL_DestroyTexture(_target);
        _target = nullptr;
    }
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoInit) {
        SDL_QuitSubSystem(kVideoSystems);
        _videoInit = false;
    }
}

void Display::Release() {
    // The Renderer works on _sdlRenderer and was given the font, so it goes before the SDL
    // renderer is destroyed and the font library shut down.
    _renderer.reset();
    ReleaseVideo();
    if (TTF_WasInit() > 0) {
        TTF_Quit();
    }
}

// Until the Renderer reports a positive size, the answer is SDL's output size. That is in pixels,
// so a 1280-wide window on a display with scale 2 gives 2560.
int Display::width() const {
    if (_renderer->width() > 0) {
        return _renderer->width();
    }
    int w = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, nullptr);
    return w;
}

int Display::height() const {
    if (_renderer->height() > 0) {
        return _renderer->height();
    }
    int h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, nullptr, &h);
    return h;
}

void Display::SetScreenSleep(bool allowed) {
    if (!_windowed) {
        return;
    }
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Display::PollEvents(GameLoop& engine) {
    // Runs even without video, so input moves to a new frame on a software display too, which
    // never starts video and returns just below.
    _input->BeginFrame();
    if (!_videoInit) {
        return;
    }
    // Worked out once, so all events of this poll are mapped through the same view.
    const ViewFit fit = ViewFit::Of(engine.viewSize(), static_cast<float>(width()), static_cast<float>(height()));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            engine.RequestQuit();
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND ||
                   (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            engine.NotifyApplicationPause(true);
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND ||
                   (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            engine.NotifyApplicationPause(false);
        }
        // Input gets every polled event, including those already acted on above.
        _input->Handle(event, fit, engine.eventSystem());
    }
}

void Display::Render(GameLoop& engine) {
    if (!drawsNextFrame()) {
        return;
    }
    // Cleared before the passes run, so a RequestFrame made by a pass while drawing counts for the
    // next frame.
    _frameRequested = false;
    ++_drawnFrames;
    _renderer->BeginFrame(_clear, engine.viewSize());
    for (auto& pass : _passes) {
        pass->Draw(engine, *_renderer);
    }
    // The pixels are read before SDL_RenderPresent because the back buffer's content is undefined
    // after it. The path is cleared even if saving failed, so one request makes one attempt.
    if (!_screenshotPath.empty()) {
        SaveScreenshot(_screenshotPath);
        _screenshotPath.clear();
    }
    _renderer->EndFrame();
    SDL_RenderPresent(_sdlRenderer);
    if (_finishGl != nullptr) {
        _finishGl();
    }
}

bool Display::SaveScreenshot(const std::string& path) {
    int w = 0;
    int h = 0;
    // With a render target set, SDL reports the target's size, so the image matches the texture
    // offscreen and the drawable in a window.
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    // The PNG is written only if the pixels were read; the surface is freed either way.
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) {
        Log::Error("Screenshot to '" + path + "' failed: " + SDL_GetError());
    } else {
        Log::Info("Screenshot saved to " + path);
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace Runtime
