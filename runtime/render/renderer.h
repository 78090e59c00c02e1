#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"
#include "runtime/core/view_fit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace Runtime {

class ShapeAtlas;

/// A rectangle in logical view pixels, y down.
struct PixelRect {
    float x = 0.0F;
    float y = 0.0F;
    float w = 0.0F;
    float h = 0.0F;
};

enum class TextAlign { Left, Center, Right };

/// Drawing in logical view pixels (y down) on an SDL renderer: filled shapes, images, text. The
/// view is fitted to the output (ViewFit); text is rasterised at the output's scale so it stays
/// sharp. Main thread only.
class Renderer {
public:
    /// Wraps (does not own) an SDL renderer. `fontPath` is a TTF file; text is skipped without one.
    Renderer(SDL_Renderer* renderer, std::string fontPath);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Output size in pixels.
    int width() const { return _width; }
    int height() const { return _height; }
    /// Where the logical view lies on the output this frame.
    const ViewFit& fit() const { return _fit; }
    /// Reads the output size, fits `view` to it and clears; called once per frame by the display.
    /// Drawing is clipped to the view, so bars around it keep the clear colour.
    void BeginFrame(Color clear, Vector2 view);
    /// Drops cached text images not drawn for a while.
    void EndFrame();

    void FillRect(const PixelRect& rect, Color color);
    void FillRoundedRect(const PixelRect& rect, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    /// A convex or star-shaped polygon (filled as a fan from its first point).
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    /// A thick segment with round ends (a limb).
    void FillCapsule(Vector2 a, Vector2 b, float radius, Color color);
    /// Text with its top at rect.y, aligned inside rect horizontally; size in view pixels.
    void DrawText(const std::string& text, float pixelSize, Color color, const PixelRect& rect, TextAlign align);
    /// Width and height in view pixels of `text` at `pixelSize`.
    Vector2 MeasureText(const std::string& text, float pixelSize);

    SDL_Renderer* sdl() const { return _renderer; }
    /// SDL's software renderer: blits and plain fills are its cheap draws, textured triangles dear.
    bool software() const { return _software; }
    /// Cached shapes for this renderer's draws (world sprites, UI panels).
    ShapeAtlas& shapes() { return *_shapes; }
    /// Clips drawing to `rect` (view pixels; what lies outside the view stays clipped) until
    /// ClipToView.
    void ClipTo(const PixelRect& rect);
    /// Clips drawing to the whole view again.
    void ClipToView() { ApplyClip(); }
    /// Draws into `texture` (a target texture) until EndOffscreen, unclipped.
    void BeginOffscreen(SDL_Texture* texture);
    /// Back on the frame, clipped to the view again.
    void EndOffscreen();

private:
    struct CachedText {
        SDL_Texture* texture;
        int w;
        int h;
        long lastUsed;
    };
    TTF_Font* FontFor(int pixelSize);
    CachedText* TextImage(const std::string& text, int pixelSize);

    SDL_Renderer* _renderer;
    std::string _fontPath;
    std::map<int, TTF_Font*> _fonts;
    struct TextKey {
        std::string text;
        int size;
    };
    /// Orders keys by (text, size); transparent, so a draw looks its text up without copying it.
    struct TextKeyLess {
        using is_transparent = void;
        static std::pair<std::string_view, int> View(const TextKey& k) { return {k.text, k.size}; }
        static std::pair<std::string_view, int> View(const std::pair<std::string_view, int>& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
    };
    std::map<TextKey, CachedText, TextKeyLess> _texts;
    std::vector<Vector2> _points;
    /// A view rectangle in output pixels.
    SDL_FRect OutputRect(const PixelRect& rect) const;
    void ApplyClip();
    /// A rounded rectangle in output pixels from the atlas: one quad, or nine slices of a cached
    /// circle when larger; false when the atlas cannot help.
    bool CachedRoundedRect(const SDL_FRect& r, float radius, Color color);
    int FontSize(float viewPixelSize) const;

    std::unique_ptr<ShapeAtlas> _shapes;
    std::vector<SDL_Vertex> _vertices;
    SDL_Texture* _frameTarget = nullptr;
    int _width = 0;
    int _height = 0;
    ViewFit _fit;
    long _frame = 0;
    bool _fontMissingLogged = false;
    bool _software = false;
};

} // namespace Runtime
