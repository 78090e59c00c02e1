/*
 * Draws filled shapes and text through SDL, taking logical view coordinates and turning them into
 * output pixels with _fit. BeginFrame must come first in a frame, since it sets the output size,
 * the fit, the clip and the render target that EndOffscreen returns to. Rounded rectangles use the
 * shape atlas when it can supply a region and fall back to a triangle fan otherwise. Text is
 * rendered in white per string and output size, then tinted at each draw, and EndFrame frees
 * images that have gone unused. The shape methods share _points and _vertices as scratch buffers,
 * so neither holds anything between calls.
 */
#include "runtime/render/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/math_util.h"
#include "runtime/render/shape_atlas.h"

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

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath)
    : _renderer(renderer), _fontPath(std::move(fontPath)), _shapes(std::make_unique<ShapeAtlas>(renderer)) {
    // Plain fills and untextured geometry take their blending from this mode; without it a
    // colour's alpha would have no effect on them.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer, so that renderer, like SDL_ttf, must still be alive
    // when this runs.
    for (auto& [key, t] : _texts) {
        SDL_DestroyTexture(t.texture);
    }
    for (auto& [size, font] : _fonts) {
        TTF_CloseFont(font);
    }
}

void Renderer::BeginFrame(Color clear, Vector2 view) {
    _frameTarget = SDL_GetRenderTarget(_renderer);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _fit = ViewFit::Of(view, static_cast<float>(_width), static_cast<float>(_height));
    _shapes->BeginFrame();
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
    // Needs _fit, _width and _height from this frame, so it comes after they are read.
    ApplyClip();
    ++_frame;
}

void Renderer::ApplyClip() {
    const SDL_Rect clip{static_cast<int>(std::lround(_fit.offset.x)), static_cast<int>(std::lround(_fit.offset.y)),
                        static_cast<int>(std::lround(_fit.view.x * _fit.scale)),
                        static_cast<int>(std::lround(_fit.view.y * _fit.scale))};
    // With a scale of 2, a 400x300 view on a 1000x600 output gives a clip of 800x600; 800 is below
    // 1000, so the clip is set. A view that covers the output needs none.
    SDL_RenderSetClipRect(_renderer, clip.w < _width || clip.h < _height ? &clip : nullptr);
}

void Renderer::ClipTo(const PixelRect& rect) {
    const SDL_FRect r = OutputRect(rect);
    const float x0 = std::max(r.x, _fit.offset.x);
    const float y0 = std::max(r.y, _fit.offset.y);
    const float x1 = std::min(r.x + r.w, _fit.offset.x + _fit.view.x * _fit.scale);
    const float y1 = std::min(r.y + r.h, _fit.offset.y + _fit.view.y * _fit.scale);
    // Edges are rounded rather than the width, so rectangles that share an edge also share its
    // pixel: 10.4 to 20.6 becomes 10 to 21. A rect outside the view ends up with size 0, not a
    // negative one.
    const int left = static_cast<int>(std::lround(x0));
    const int top = static_cast<int>(std::lround(y0));
    const SDL_Rect clip{left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                        std::max(0, static_cast<int>(std::lround(y1)) - top)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

// _fit is left alone, so shapes drawn offscreen through this class are still scaled and offset as
// on the frame.
void Renderer::BeginOffscreen(SDL_Texture* texture) { SDL_SetRenderTarget(_renderer, texture); }

void Renderer::EndOffscreen() {
    SDL_SetRenderTarget(_renderer, _frameTarget);
    // This restores the whole-view clip; a narrower one set by ClipTo before the offscreen pass
    // has to be set again.
    ApplyClip();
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
        // An image last used in frame 100 survives frame 220 (a difference of 120) and is freed at
        // the end of frame 221. Fonts are not aged out; they stay open until the destructor.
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
    _vertices.clear();
    // The fan yields points.size() - 2 triangles, so 5 points give 3 triangles and 9 vertices.
    // Only _vertices is overwritten here, which lets callers pass _points.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        for (const Vector2& p : {points[0], points[i], points[i + 1]}) {
            const Vector2 at = _fit.ToOutput(p);
            _vertices.push_back({{at.x, at.y}, c, {0.0F, 0.0F}});
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

void Renderer::FillCircle(Vector2 centre, float radius, Color color) {
    _points.clear();
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0F * Mathf::PI * static_cast<float>(i) / kCircleSegments;
        _points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillPolygon(_points, color);
}

// Works wholly in output pixels, unlike the public shape methods. The colour goes into the
// vertices and not into the spec, so panels of the same shape in different colours share one atlas
// region.
bool Renderer::CachedRoundedRect(const SDL_FRect& r, float radius, Color color) {
    const SDL_Color c = ToSdl(color);
    const float u = _shapes->whiteU();
    const float v = _shapes->whiteV();
    ShapeSpec spec;
    spec.radius = radius;
    // Small: the whole shape is one quad. Larger: a cached circle of the corner radius, its
    // quarters in the corners, its middle row and column stretched along the edges.
    const bool whole = r.w <= ShapeAtlas::kMaxShapeSide - 4 && r.h <= ShapeAtlas::kMaxShapeSide - 4;
    spec.half = whole ? Vector2{r.w * 0.5F, r.h * 0.5F} : Vector2{radius, radius};
    const AtlasRegion* region = _shapes->Find(ShapeKey{}.Add(spec).value, spec);
    if (region == nullptr) {
        return false;
    }
    _vertices.clear();
    auto quad = [&](float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
        _vertices.push_back({{x0, y0}, c, {s0, t0}});
        _vertices.push_back({{x1, y0}, c, {s1, t0}});
        _vertices.push_back({{x1, y1}, c, {s1, t1}});
        _vertices.push_back({{x0, y0}, c, {s0, t0}});
        _vertices.push_back({{x1, y1}, c, {s1, t1}});
        _vertices.push_back({{x0, y1}, c, {s0, t1}});
    };
    // The region is larger than the shape by its smoothed fringe.
    const float fx = region->half.x - spec.half.x;
    const float fy = region->half.y - spec.half.y;
    if (whole) {
        quad(r.x - fx, r.y - fy, r.x + r.w + fx, r.y + r.h + fy, region->u0, region->v0, region->u1, region->v1);
    } else {
        const float um = (region->u0 + region->u1) * 0.5F;
        const float vm = (region->v0 + region->v1) * 0.5F;
        // Columns of a rect at x 0, 300 wide with radius 10 and fringe 1.5 run from -1.5 to 10,
        // 290 and 301.5. The middle column has um at both ends, so it repeats the circle's centre
        // line instead of stretching its curve.
        const float xs[4] = {r.x - fx, r.x + radius, r.x + r.w - radius, r.x + r.w + fx};
        const float ys[4] = {r.y - fy, r.y + radius, r.y + r.h - radius, r.y + r.h + fy};
        const float us[4] = {region->u0, um, um, region->u1};
        const float vs[4] = {region->v0, vm, vm, region->v1};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1) {
                    // The centre needs no shape, so all its corners sample one point of the white
                    // block and the vertex colour fills it.
                    quad(xs[1], ys[1], xs[2], ys[2], u, v, u, v);
                } else {
                    quad(xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1]);
                }
            }
        }
    }
    SDL_RenderGeometry(_renderer, _shapes->texture(), _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
    return true;
}

void Renderer::FillRoundedRect(const PixelRect& rect, float radius, Color color) {
    // The radius is capped at half the shorter side: a 40x10 rect asked for radius 8 gets 5, which
    // makes its ends half circles. A radius of at most half an output pixel is drawn as a plain
    // rect.
    const float r = std::min({radius, rect.w * 0.5F, rect.h * 0.5F});
    if (r * _fit.scale <= 0.5F) {
        FillRect(rect, color);
        return;
    }
    if (CachedRoundedRect(OutputRect(rect), r * _fit.scale, color)) {
        return;
    }
    _points.clear();
    constexpr int kCorner = 6;
    // Clockwise on screen (y down): top-left, top-right, bottom-right, bottom-left corner arcs.
    const Vector2 centres[4] = {{rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + r},
                                {rect.x + rect.w - r, rect.y + rect.h - r}, {rect.x + r, rect.y + rect.h - r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCorner; ++i) {
            // Each corner sweeps 90 degrees from where the last one ended: top-left runs from 180
            // to 270. Both ends are included, giving 7 points per corner and 28 in all.
            const float degrees = 180.0F + 90.0F * static_cast<float>(corner) + 90.0F * static_cast<float>(i) / kCorner;
            const float a = degrees * Mathf::Deg2Rad;
            _points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    FillPolygon(_points, color);
}

void Renderer::FillCapsule(Vector2 a, Vector2 b, float radius, Color color) {
    const Vector2 d = b - a;
    const float len = d.magnitude();
    // Nearly equal ends would make the division by len below blow up, so the segment is drawn as a
    // single circle.
    if (len < 1e-3F) {
        FillCircle(a, radius, color);
        return;
    }
    // n is perpendicular to the segment and as long as the radius. From (0,0) to (10,0) with
    // radius 2 it is (0,2), so the body spans y from -2 to 2.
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
    // A failed open is not stored, so later calls try again, but the error is logged only once.
    if (font == nullptr && !_fontMissingLogged) {
        _fontMissingLogged = true;
        Log::Error("Cannot open the UI font '" + _fontPath + "': " + TTF_GetError() + "; text is not drawn.");
    }
    if (font != nullptr) {
        _fonts[pixelSize] = font;
    }
    return font;
}

// Returns null when there is nothing to draw: no font, empty text or a failed SDL call. The
// returned pointer stays valid as other texts are added, because map nodes do not move, but
// EndFrame may free its image.
Renderer::CachedText* Renderer::TextImage(const std::string& text, int pixelSize) {
    if (auto it = _texts.find(std::pair<std::string_view, int>(text, pixelSize)); it != _texts.end()) {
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
    return &(_texts[TextKey{text, pixelSize}] = CachedText{texture, w, h, _frame});
}

void Renderer::DrawText(const std::string& text, float pixelSize, Color color, const PixelRect& rect, TextAlign align) {
    CachedText* image = TextImage(text, FontSize(pixelSize));
    if (image == nullptr) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    // The texture is shared by each draw of this text at this size, so the tint must be set every
    // time or the previous draw's colour would remain.
    SDL_SetTextureColorMod(image->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(image->texture, c.a);
    const SDL_FRect area = OutputRect(rect);
    float x = area.x;
    if (align == TextAlign::Center) {
        // Text wider than its rect is not shrunk: a 140-pixel image centred in a 100-pixel area
        // starts 20 pixels to the left of it.
        x = area.x + (area.w - static_cast<float>(image->w)) * 0.5F;
    } else if (align == TextAlign::Right) {
        x = area.x + area.w - static_cast<float>(image->w);
    }
    const SDL_FRect dst{x, area.y, static_cast<float>(image->w), static_cast<float>(image->h)};
    SDL_RenderCopyF(_renderer, image->texture, nullptr, &dst);
}

Vector2 Renderer::MeasureText(const std::string& text, float pixelSize) {
    // The cached image has the text's size: no shaping pass every frame.
    const CachedText* image = TextImage(text, FontSize(pixelSize));
    if (image == nullptr) {
        return {};
    }
    // Images are in output pixels, so at a scale of 2 one that is 120 wide measures 60. Measuring
    // also marks the image as used, which keeps it cached.
    return Vector2{static_cast<float>(image->w), static_cast<float>(image->h)} / _fit.scale;
}

} // namespace Runtime
