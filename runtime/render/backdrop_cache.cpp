#include "runtime/render/backdrop_cache.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {
namespace {

// A view needing more tiles than this (zoomed far out) is drawn directly.
constexpr int kMaxVisibleTiles = 80;
// Cells kept beyond the view and the ring around it, so walking back and forth does not bake again.
constexpr int kSpareTiles = 16;
// Cells per sheet row. A cell is a tile with a one-pixel gutter of the same picture around it,
// so a copy whose edge falls on a texel boundary still reads its own world.
constexpr int kColumns = 8;
constexpr int kGutter = 1;
constexpr int kCell = BackdropCache::kTile + 2 * kGutter;

} // namespace

BackdropCache::~BackdropCache() {
    if (_sheet != nullptr) {
        SDL_DestroyTexture(_sheet);
    }
}

BackdropCache::Tile* BackdropCache::Find(int i, int j) {
    for (Tile& t : _tiles) {
        if (t.i == i && t.j == j) {
            return &t;
        }
    }
    return nullptr;
}

void BackdropCache::Clear() {
    _tiles.clear();
    _freeCells.clear();
    for (int cell = _cells - 1; cell >= 0; --cell) {
        _freeCells.push_back(cell);
    }
}

bool BackdropCache::EnsureSheet(Renderer& renderer, int cells) {
    if (_sheet != nullptr && _cells >= cells) {
        return true;
    }
    if (_sheet != nullptr) {
        SDL_DestroyTexture(_sheet);
    }
    const int rows = (cells + kColumns - 1) / kColumns;
    _sheet = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kColumns * kCell, rows * kCell);
    _cells = _sheet != nullptr ? rows * kColumns : 0;
    Clear();
    if (_sheet == nullptr) {
        Log::Warning(std::string("Cannot make the backdrop sheet: ") + SDL_GetError() + "; the map is drawn directly");
        return false;
    }
    _blits = renderer.software();
    // Opaque and copied one texel per pixel: no blending, no filtering.
    SDL_SetTextureBlendMode(_sheet, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_sheet, SDL_ScaleModeNearest);
    return true;
}

int BackdropCache::FreeCell(const Range& keep) {
    if (!_freeCells.empty()) {
        const int cell = _freeCells.back();
        _freeCells.pop_back();
        return cell;
    }
    auto oldest = _tiles.end();
    for (auto it = _tiles.begin(); it != _tiles.end(); ++it) {
        if (!keep.contains(it->i, it->j) && (oldest == _tiles.end() || it->lastUsed < oldest->lastUsed)) {
            oldest = it;
        }
    }
    if (oldest == _tiles.end()) {
        return -1;
    }
    const int cell = oldest->cell;
    *oldest = _tiles.back();
    _tiles.pop_back();
    return cell;
}

SDL_Rect BackdropCache::CellRect(int cell) const {
    return {(cell % kColumns) * kCell, (cell / kColumns) * kCell, kCell, kCell};
}

bool BackdropCache::Bake(SDL_Renderer* renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, float ppu,
                         int i, int j, const Range& keep, Color background) {
    const int cell = FreeCell(keep);
    if (cell < 0) {
        return false;
    }
    const SDL_Rect r = CellRect(cell);
    const float tile = static_cast<float>(kTile);
    WorldView local;
    local.ppu = ppu;
    // The tile's top-left corner lands inside the gutter.
    local.origin = {static_cast<float>(r.x + kGutter), static_cast<float>(r.y + kGutter)};
    local.centre = {static_cast<float>(i) * tile / ppu, -static_cast<float>(j) * tile / ppu};
    local.minX = static_cast<float>(r.x);
    local.minY = static_cast<float>(r.y);
    local.maxX = static_cast<float>(r.x + r.w);
    local.maxY = static_cast<float>(r.y + r.h);
    SDL_RenderSetClipRect(renderer, &r);
    _batch.Begin(atlas);
    _batch.FillRect(local.minX, local.minY, local.maxX, local.maxY, background.WithAlpha(1.0F));
    for (const SpriteRenderer* s : sprites) {
        _batch.Sprite(*s, local);
    }
    _batch.Submit(renderer);
    _tiles.push_back({i, j, cell, _frame});
    ++_baked;
    ++_bakedThisFrame;
    return true;
}

bool BackdropCache::Draw(Renderer& renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, std::uint64_t version,
                         const WorldView& view, Color background) {
    ++_frame;
    _bakedThisFrame = 0;
    if (view.ppu != _ppu || version != _version || !(background == _background)) {
        // Zooming, or what lies in the layers changed: start again, and wait a frame for the zoom.
        _stable = view.ppu == _ppu;
        _ppu = view.ppu;
        _version = version;
        _background = background;
        Clear();
    } else {
        _stable = true;
    }
    if (!_stable || !std::isfinite(view.ppu) || view.ppu <= 0.0F) {
        return false;
    }
    const float tile = static_cast<float>(kTile);
    // The view's corners in the global pixel grid.
    const float gx0 = view.centre.x * view.ppu + (view.minX - view.origin.x);
    const float gx1 = view.centre.x * view.ppu + (view.maxX - view.origin.x);
    const float gy0 = -view.centre.y * view.ppu + (view.minY - view.origin.y);
    const float gy1 = -view.centre.y * view.ppu + (view.maxY - view.origin.y);
    if (!std::isfinite(gx0 + gx1 + gy0 + gy1)) {
        return false;
    }
    const Range visible{static_cast<int>(std::floor(gx0 / tile)), static_cast<int>(std::floor(gx1 / tile)),
                        static_cast<int>(std::floor(gy0 / tile)), static_cast<int>(std::floor(gy1 / tile))};
    if (visible.count() > kMaxVisibleTiles) {
        return false;
    }
    const Range ring{visible.i0 - 1, visible.i1 + 1, visible.j0 - 1, visible.j1 + 1};
    // Room for the largest ring a view of this size can have, so scrolling never outgrows the sheet.
    const int columns = static_cast<int>(std::ceil((view.maxX - view.minX) / tile)) + 3;
    const int rows = static_cast<int>(std::ceil((view.maxY - view.minY) / tile)) + 3;
    if (!EnsureSheet(renderer, columns * rows + kSpareTiles)) {
        return false;
    }

    // Every missing tile in view now; when none was, one of the ring, ahead of the camera.
    bool baking = false;
    auto bake = [&](int i, int j) {
        if (!baking) {
            renderer.BeginOffscreen(_sheet);
            baking = true;
        }
        return Bake(renderer.sdl(), atlas, sprites, view.ppu, i, j, ring, background);
    };
    bool complete = true;
    for (int j = visible.j0; j <= visible.j1 && complete; ++j) {
        for (int i = visible.i0; i <= visible.i1 && complete; ++i) {
            complete = Find(i, j) != nullptr || bake(i, j);
        }
    }
    bool ahead = _bakedThisFrame > 0 || !complete;
    for (int j = ring.j0; j <= ring.j1 && !ahead; ++j) {
        for (int i = ring.i0; i <= ring.i1 && !ahead; ++i) {
            ahead = !visible.contains(i, j) && Find(i, j) == nullptr && bake(i, j);
        }
    }
    if (baking) {
        renderer.EndOffscreen();
    }
    if (!complete) {
        return false;
    }

    // The visible tiles, one quad each, in one draw; the software renderer blits each instead
    // (a blit of whole pixels is its fastest copy, quads of a draw go through its rasteriser).
    const float sheetW = static_cast<float>(kColumns * kCell);
    const float sheetH = static_cast<float>((_cells / kColumns) * kCell);
    const SDL_Color white{255, 255, 255, 255};
    // Whole pixels: a one-to-one copy with nearest sampling shows the same texels at any fraction.
    const float left = std::round(view.origin.x - view.centre.x * view.ppu);
    const float top = std::round(view.origin.y + view.centre.y * view.ppu);
    _quads.clear();
    for (int j = visible.j0; j <= visible.j1; ++j) {
        for (int i = visible.i0; i <= visible.i1; ++i) {
            Tile* t = Find(i, j);
            t->lastUsed = _frame;
            const SDL_Rect r = CellRect(t->cell);
            const float x0 = left + static_cast<float>(i) * tile;
            const float y0 = top + static_cast<float>(j) * tile;
            if (_blits) {
                const SDL_Rect from{r.x + kGutter, r.y + kGutter, kTile, kTile};
                const SDL_Rect to{static_cast<int>(x0), static_cast<int>(y0), kTile, kTile};
                SDL_RenderCopy(renderer.sdl(), _sheet, &from, &to);
                continue;
            }
            const float u0 = static_cast<float>(r.x + kGutter) / sheetW;
            const float v0 = static_cast<float>(r.y + kGutter) / sheetH;
            const float u1 = static_cast<float>(r.x + kGutter + kTile) / sheetW;
            const float v1 = static_cast<float>(r.y + kGutter + kTile) / sheetH;
            const SDL_Vertex a{{x0, y0}, white, {u0, v0}};
            const SDL_Vertex b{{x0 + tile, y0}, white, {u1, v0}};
            const SDL_Vertex c{{x0 + tile, y0 + tile}, white, {u1, v1}};
            const SDL_Vertex d{{x0, y0 + tile}, white, {u0, v1}};
            for (const SDL_Vertex& v : {a, b, c, a, c, d}) {
                _quads.push_back(v);
            }
        }
    }
    if (!_quads.empty()) {
        SDL_RenderGeometry(renderer.sdl(), _sheet, _quads.data(), static_cast<int>(_quads.size()), nullptr, 0);
    }
    return true;
}

} // namespace Runtime
