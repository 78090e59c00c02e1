#include "runtime/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/math_util.h"

namespace Runtime {
namespace {

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0F)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Text images unused for this many frames are freed.
constexpr long kTextCacheFrames = 120;
constexpr int kCircleSegments = 28;

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath) : _renderer(renderer), _fontPath(std::move(fontPath)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    for (auto& [key, t] : _texts) {
        SDL_DestroyTexture(t.texture);
    }
    for (auto& [size, font] : _fonts) {
        TTF_CloseFont(font);
    }
}

void Renderer::BeginFrame(Color clear, Vector2 view) {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _fit = ViewFit::Of(view, static_cast<float>(_width), static_cast<float>(_height));
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect clip{static_cast<int>(std::lround(_fit.offset.x)), static_cast<int>(std::lround(_fit.offset.y)),
                        static_cast<int>(std::lround(view.x * _fit.scale)), static_cast<int>(std::lround(view.y * _fit.scale))};
    if (clip.w < _width || clip.h < _height) {
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    ++_frame;
}

SDL_FRect Renderer::OutputRect(const PixelRect& rect) const {
    const Vector2 at = _fit.ToOutput({rect.x, rect.y});
    return {at.x, at.y, rect.w * _fit.scale, rect.h * _fit.scale};
}

int Renderer::FontSize(float viewPixelSize) const {
    return std::max(1, static_cast<int>(std::lround(viewPixelSize * _fit.scale)));
}

void Renderer::EndFrame() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kTextCacheFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::FillRect(const PixelRect& rect, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r = OutputRect(rect);
    SDL_RenderFillRectF(_renderer, &r);
}

void Renderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((points.size() - 2) * 3);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        for (const Vector2& p : {points[0], points[i], points[i + 1]}) {
            const Vector2 at = _fit.ToOutput(p);
            vertices.push_back({{at.x, at.y}, c, {0.0F, 0.0F}});
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Renderer::FillCircle(Vector2 centre, float radius, Color color) {
    std::vector<Vector2> points;
    points.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0F * Mathf::PI * static_cast<float>(i) / kCircleSegments;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillPolygon(points, color);
}

void Renderer::FillRoundedRect(const PixelRect& rect, float radius, Color color) {
    const float r = std::min({radius, rect.w * 0.5F, rect.h * 0.5F});
    if (r <= 0.5F) {
        FillRect(rect, color);
        return;
    }
    std::vector<Vector2> points;
    constexpr int kCorner = 6;
    // Clockwise on screen (y down): top-left, top-right, bottom-right, bottom-left corner arcs.
    const Vector2 centres[4] = {{rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + r},
                                {rect.x + rect.w - r, rect.y + rect.h - r}, {rect.x + r, rect.y + rect.h - r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCorner; ++i) {
            const float degrees = 180.0F + 90.0F * static_cast<float>(corner) + 90.0F * static_cast<float>(i) / kCorner;
            const float a = degrees * Mathf::Deg2Rad;
            points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    FillPolygon(points, color);
}

void Renderer::FillCapsule(Vector2 a, Vector2 b, float radius, Color color) {
    const Vector2 d = b - a;
    const float len = d.magnitude();
    if (len < 1e-3F) {
        FillCircle(a, radius, color);
        return;
    }
    const Vector2 n = Vector2{-d.y, d.x} / len * radius;
    FillPolygon({a + n, b + n, b - n, a - n}, color);
    FillCircle(a, radius, color);
    FillCircle(b, radius, color);
}

TTF_Font* Renderer::FontFor(int pixelSize) {
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* font = _fontPath.empty() ? nullptr : TTF_OpenFont(_fontPath.c_str(), pixelSize);
    if (font == nullptr && !_fontMissingLogged) {
        _fontMissingLogged = true;
        Log::Error("Cannot open the UI font '" + _fontPath + "': " + TTF_GetError() + "; text is not drawn.");
    }
    if (font != nullptr) {
        _fonts[pixelSize] = font;
    }
    return font;
}

Renderer::CachedText* Renderer::TextImage(const std::string& text, int pixelSize) {
    const auto key = std::make_tuple(text, pixelSize);
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(pixelSize);
    if (font == nullptr || text.empty()) {
        return nullptr;
    }
    // White glyphs, tinted per draw with the colour mod.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    return &(_texts[key] = CachedText{texture, w, h, _frame});
}

void Renderer::DrawText(const std::string& text, float pixelSize, Color color, const PixelRect& rect, TextAlign align) {
    CachedText* image = TextImage(text, FontSize(pixelSize));
    if (image == nullptr) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(image->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(image->texture, c.a);
    const SDL_FRect area = OutputRect(rect);
    float x = area.x;
    if (align == TextAlign::Center) {
        x = area.x + (area.w - static_cast<float>(image->w)) * 0.5F;
    } else if (align == TextAlign::Right) {
        x = area.x + area.w - static_cast<float>(image->w);
    }
    const SDL_FRect dst{x, area.y, static_cast<float>(image->w), static_cast<float>(image->h)};
    SDL_RenderCopyF(_renderer, image->texture, nullptr, &dst);
}

Vector2 Renderer::MeasureText(const std::string& text, float pixelSize) {
    TTF_Font* font = FontFor(FontSize(pixelSize));
    int w = 0;
    int h = 0;
    if (font != nullptr) {
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    return Vector2{static_cast<float>(w), static_cast<float>(h)} / _fit.scale;
}

} // namespace Runtime
