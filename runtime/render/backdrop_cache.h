#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/render/sprite_batch.h"

struct SDL_Texture;

namespace Runtime {

class Renderer;
class ShapeAtlas;
class SpriteRenderer;

/// The world's unmoving bottom layers (the camera's background and the static sprites under
/// everything that moves: a map's sky, scenery and platforms) drawn once into tiles of a
/// world-aligned pixel grid and then copied, so a frame fills the screen once instead of once
/// per layer. Tiles are drawn as the view reaches them and dropped when the zoom, the
/// background or the set of baked sprites changes; while the zoom is still changing nothing is
/// cached. Main thread only.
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

private:
    struct Tile {
        int i = 0;
        int j = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    Tile* Find(int i, int j);
    void Clear();
    SDL_Texture* Bake(Renderer& renderer, ShapeAtlas* atlas, const std::vector<SpriteRenderer*>& sprites, const WorldView& view,
                      int i, int j, Color background);
    void Evict(std::size_t keep);

    // Few enough to search in a line; a vector never allocates once grown.
    std::vector<Tile> _tiles;
    std::vector<SDL_Texture*> _spare;
    SpriteBatch _batch;
    float _ppu = -1.0F;
    std::uint64_t _version = 0;
    Color _background = Color::clear();
    bool _stable = false;
    long _frame = 0;
    long _baked = 0;
};

} // namespace Runtime
