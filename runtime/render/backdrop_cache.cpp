#include "runtime/render/backdrop_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/render/renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {
namespace {

// A view needing more tiles than this (zoomed far out) is drawn directly.
constexpr int kMaxVisibleTiles = 80;
// Tiles kept beyond the visible ones, so walking back and forth does not bake again.
constexpr std::size_t kSpareTiles = 24;

} // namespace

BackdropCache::~BackdropCache() {
    Clear();
    for (SDL_Texture* t : _spare) {
        SDL_DestroyTexture(t);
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
    for (const Tile& tile : _tiles) {
        _spare.push_back(tile.texture);
    }
    _tiles.clear();
}

void BackdropCache::Evict(std::size_t keep) {
    while (_tiles.size() > keep) {
        auto oldest = std::min_element(_tiles.begin(), _tiles.end(),
                                       [](const Tile& a, const Tile& b) { return a.lastUsed < b.lastUsed; });
        _spare.push_back(oldest->texture);
        *oldest = _tiles.back();
        _tiles.pop_back();
    }
}

SDL_Texture* BackdropCache::Bake(Renderer& renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites,
                                 const WorldView& view, int i, int j, Color background) {
    SDL_Texture* texture = nullptr;
    if (!_spare.empty()) {
        texture = _spare.back();
        _spare.pop_back();
    } else {
        texture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTile, kTile);
        if (texture == nullptr) {
            return nullptr;
        }
        // Opaque and copied one texel per pixel: no blending, no filtering across tile seams.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    const float tile = static_cast<float>(kTile);
    WorldView local;
    local.ppu = view.ppu;
    local.origin = {0.0F, 0.0F};
    local.centre = {static_cast<float>(i) * tile / view.ppu, -static_cast<float>(j) * tile / view.ppu};
    local.minX = local.minY = 0.0F;
    local.maxX = local.maxY = tile;
    renderer.BeginOffscreen(texture);
    _batch.Begin(atlas);
    _batch.FillRect(0.0F, 0.0F, tile, tile, background.WithAlpha(1.0F));
    for (const SpriteRenderer* s : sprites) {
        _batch.Sprite(*s, local);
    }
    _batch.Submit(renderer.sdl());
    renderer.EndOffscreen();
    ++_baked;
    return texture;
}

bool BackdropCache::Draw(Renderer& renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, std::uint64_t version,
                         const WorldView& view, Color background) {
    ++_frame;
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
    // The view's corners in the global pixel grid (x right, y down from world y = 0).
    const float gx0 = view.centre.x * view.ppu + (view.minX - view.origin.x);
    const float gx1 = view.centre.x * view.ppu + (view.maxX - view.origin.x);
    const float gy0 = -view.centre.y * view.ppu + (view.minY - view.origin.y);
    const float gy1 = -view.centre.y * view.ppu + (view.maxY - view.origin.y);
    if (!std::isfinite(gx0 + gx1 + gy0 + gy1)) {
        return false;
    }
    const int i0 = static_cast<int>(std::floor(gx0 / tile));
    const int i1 = static_cast<int>(std::floor(gx1 / tile));
    const int j0 = static_cast<int>(std::floor(gy0 / tile));
    const int j1 = static_cast<int>(std::floor(gy1 / tile));
    const int visible = (i1 - i0 + 1) * (j1 - j0 + 1);
    if (visible > kMaxVisibleTiles) {
        return false;
    }
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            Tile* t = Find(i, j);
            if (t == nullptr) {
                SDL_Texture* texture = Bake(renderer, atlas, sprites, view, i, j, background);
                if (texture == nullptr) {
                    return false;
                }
                _tiles.push_back({i, j, texture, 0});
                t = &_tiles.back();
            }
            t->lastUsed = _frame;
            const SDL_FRect dst{view.origin.x + static_cast<float>(i) * tile - view.centre.x * view.ppu,
                                view.origin.y + static_cast<float>(j) * tile + view.centre.y * view.ppu, tile, tile};
            SDL_RenderCopyF(renderer.sdl(), t->texture, nullptr, &dst);
        }
    }
    Evict(static_cast<std::size_t>(visible) + kSpareTiles);
    return true;
}

} // namespace Runtime
