#include "runtime/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "runtime/core/engine.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/render/renderer.h"

namespace Runtime {
namespace {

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

} // namespace

Display::Display(const DisplayConfig& config) : _input(std::make_unique<Input>()) {
    if (TTF_Init() != 0) {
        throw Error(std::string("Cannot start the font library: ") + TTF_GetError());
    }
    if (config.windowed) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            TTF_Quit();
            throw Error(std::string("Cannot start the video system: ") + SDL_GetError());
        }
        _videoInit = true;
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (_window == nullptr) {
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
            TTF_Quit();
            throw Error("Cannot open the game window: " + reason);
        }
        const int index = config.renderDriver.empty() ? FindDriver("opengl") : FindDriver(config.renderDriver);
        _sdlRenderer = SDL_CreateRenderer(_window, index, 0);
        if (_sdlRenderer == nullptr && index >= 0) {
            Log::Warning(std::string("Render driver unavailable, using the default: ") + SDL_GetError());
            _sdlRenderer = SDL_CreateRenderer(_window, -1, 0);
        }
    } else {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        _sdlRenderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    }
    if (_sdlRenderer == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw Error("Cannot create a renderer: " + reason);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(_sdlRenderer, &info);
    _driver = info.name;
    _renderer = std::make_unique<Renderer>(_sdlRenderer, config.fontPath);
}

Display::~Display() { Release(); }

void Display::Release() {
    _renderer.reset();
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        _videoInit = false;
    }
    if (TTF_WasInit() > 0) {
        TTF_Quit();
    }
}

int Display::width() const { return _renderer->width() > 0 ? _renderer->width() : (_surface ? _surface->w : 0); }
int Display::height() const { return _renderer->height() > 0 ? _renderer->height() : (_surface ? _surface->h : 0); }

void Display::SetScreenSleep(bool allowed) {
    if (!_videoInit) {
        return;
    }
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Display::PollEvents(Engine& engine) {
    _input->BeginFrame();
    if (!_videoInit) {
        return;
    }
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
        _input->Handle(event, width(), height());
    }
}

void Display::Render(Engine& engine) {
    _renderer->BeginFrame(_clear);
    for (auto& pass : _passes) {
        pass->Draw(engine, *_renderer);
    }
    if (!_screenshotPath.empty()) {
        SaveScreenshot(_screenshotPath);
        _screenshotPath.clear();
    }
    _renderer->EndFrame();
    SDL_RenderPresent(_sdlRenderer);
}

bool Display::SaveScreenshot(const std::string& path) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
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
