#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "runtime/core/color.h"
#include "runtime/render/sprite_batch.h"

namespace Runtime {

class Renderer;
class ShapeAtlas;
class SpriteRenderer;

/// The world's unmoving bottom layers (the camera's background and the static sprites under
/// everything that moves: a map's sky, scenery and platforms) drawn once into tiles of a
/// world-aligned pixel grid and then copied, so a frame fills the screen once instead of once
/// per layer. The tiles are cells of one sheet texture, drawn in one call. Tiles are baked as
/// the view reaches them, and one tile a frame just outside the view before it gets there, so
/// a scrolling camera meets tiles already made; they are dropped when the zoom, the background
/// or the set of baked sprites changes. While the zoom is still changing nothing is cached.
/// Main thread only.
class BackdropCache {
public:
    /// Tile side in pixels.
    static constexpr int kTile = 256;

    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    /// Covers the view with the background and `sprites` (sorted, all static), baking the tiles
    /// it lacks; `version` changes whenever the list does. False (nothing drawn) when the view
    /// cannot be cached this frame: draw the layers directly then.
    bool Draw(Renderer& renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, std::uint64_t version,
              const WorldView& view, Color background);
    int tileCount() const { return static_cast<int>(_tiles.size()); }
    /// Tiles baked since the cache was made.
    long bakedTiles() const { return _baked; }
    /// Tiles baked by the last Draw.
    int lastBakedTiles() const { return _bakedThisFrame; }

private:
    struct Tile {
        int i = 0;
        int j = 0;
        int cell = 0;
        long lastUsed = 0;
    };
    /// The view's tiles, in the global pixel grid (x right, y down from world y = 0).
    struct Range {
        int i0, i1, j0, j1;
        int count() const { return (i1 - i0 + 1) * (j1 - j0 + 1); }
        bool contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
    };
    Tile* Find(int i, int j);
    void Clear();
    /// A sheet of at least `cells` cells; false when it cannot be made.
    bool EnsureSheet(Renderer& renderer, int cells);
    /// A free cell, taking the least recently used tile outside `keep` when none is; -1 if none.
    int FreeCell(const Range& keep);
    /// Draws tile (i, j) into a free cell of the sheet, the sheet being the render target.
    bool Bake(SDL_Renderer* renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, float ppu, int i, int j,
              const Range& keep, Color background);
    SDL_Rect CellRect(int cell) const;

    std::vector<Tile> _tiles;
    std::vector<int> _freeCells;
    std::vector<SDL_Vertex> _quads;
    SpriteBatch _batch;
    SDL_Texture* _sheet = nullptr;
    int _cells = 0;
    float _ppu = -1.0F;
    std::uint64_t _version = 0;
    Color _background = Color::clear();
    bool _stable = false;
    /// The software renderer: tiles are blitted one by one.
    bool _blits = false;
    long _frame = 0;
    long _baked = 0;
    int _bakedThisFrame = 0;
};

} // namespace Runtime
