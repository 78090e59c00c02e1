/*
 * Draws one frame of the world: derives the view from the camera and the renderer's fit, gathers
 * and sorts this engine's sprites and particle systems, splits off the leading static sprites,
 * then fills the batch and submits it. The member lists are refilled by each Draw that gets past
 * the early return. If the backdrop draws the static prefix, the main loop starts after it;
 * otherwise the loop draws those sprites too.
 */
#include "runtime/render/world_render_pass.h"

#include <algorithm>
#include <climits>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/backdrop_cache.h"
#include "runtime/render/camera.h"
#include "runtime/render/mask_clipper.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_batch.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {

WorldRenderPass::WorldRenderPass()
    : _batch(std::make_unique<SpriteBatch>()), _backdrop(std::make_unique<BackdropCache>()), _masks(std::make_unique<MaskClipper>()) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
WorldRenderPass::~WorldRenderPass() = default;

void WorldRenderPass::Draw(GameLoop& engine, Renderer& renderer) {
    // Reset before the early return, so a frame without a camera reports zero instead of the
    // previous counts.
    _drawn = 0;
    _backdropped = 0;
    Camera* camera = Camera::main(engine);
    if (camera == nullptr || renderer.width() <= 0 || renderer.height() <= 0) {
        return;
    }
    const ViewFit& fit = renderer.fit();
    WorldView view;
    view.ppu = camera->pixelsPerUnit() * fit.scale;
    view.centre = camera->transform().position();
    view.origin = fit.ToOutput(fit.view * 0.5F);
    // Output bounds of the fitted view: offset (0, 60), view 1280 by 720 and scale 1.5 give x 0 to
    // 1920 and y 60 to 1140.
    view.minX = fit.offset.x;
    view.minY = fit.offset.y;
    view.maxX = fit.offset.x + fit.view.x * fit.scale;
    view.maxY = fit.offset.y + fit.view.y * fit.scale;

    _order.clear();
    for (SpriteRenderer* s : SpriteRenderer::all()) {
        if (s->isDrawn() && &s->gameObject().scene().engine() == &engine) {
            _order.push_back(s);
        }
    }
    // Not stable_sort: that allocates a buffer every call; the enable serial breaks ties instead.
    std::sort(_order.begin(), _order.end(), [](const SpriteRenderer* x, const SpriteRenderer* y) {
        return x->sortingOrder != y->sortingOrder ? x->sortingOrder < y->sortingOrder : x->enableSerial() < y->enableSerial();
    });

    _particleOrder.clear();
    for (ParticleSystem* p : ParticleSystem::all()) {
        if (p->isDrawn() && &p->gameObject().scene().engine() == &engine) {
            _particleOrder.push_back(p);
        }
    }
    // Stable for free: all() is in enable order and insertion sort keeps it (few systems).
    for (std::size_t i = 1; i < _particleOrder.size(); ++i) {
        for (std::size_t j = i; j > 0 && _particleOrder[j - 1]->sortingOrder > _particleOrder[j]->sortingOrder; --j) {
            std::swap(_particleOrder[j - 1], _particleOrder[j]);
        }
    }

    // The backdrop takes the static sprites that draw before anything that moves (particles draw
    // after the sprites of their own order); its version names exactly that list.
    const int firstParticles = _particleOrder.empty() ? INT_MAX : _particleOrder.front()->sortingOrder;
    _static.clear();
    std::uint64_t version = 1469598103934665603ULL;
    for (SpriteRenderer* s : _order) {
        // Stops at the first misfit instead of skipping it, because a later static sprite must
        // still cover what draws before it. With static 0, moving 1, static 2, only the first is
        // taken.
        if (!s->isStatic || s->sortingOrder > firstParticles) {
            break;
        }
        _static.push_back(s);
        for (const std::uint64_t part : {static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s)), s->enableSerial()}) {
            // Multiplying after each xor makes the result depend on list order as well as content;
            // unsigned overflow simply wraps.
            version = (version ^ part) * 1099511628211ULL;
        }
    }

    SpriteBatch& batch = *_batch;
    _masks->Begin(engine, view);
    batch.Begin(&renderer.shapes(), _masks.get(), !renderer.software());
    const Color background = camera->backgroundColor.WithAlpha(1.0F);
    std::size_t first = 0;
    if (!_static.empty() && _backdrop->Draw(renderer, &renderer.shapes(), _static, version, view, background)) {
        first = _static.size();
        _backdropped = static_cast<int>(_static.size());
    } else {
        batch.FillRect(view.minX, view.minY, view.maxX, view.maxY, background);
    }

    std::size_t nextParticles = 0;
    // Skipping the backdrop's sprites passes over no particles, since none of those sprites sorts
    // above the first particle system.
    for (std::size_t i = first; i < _order.size(); ++i) {
        const SpriteRenderer& s = *_order[i];
        // Particle systems draw after the sprites of their sorting order.
        for (; nextParticles < _particleOrder.size() && _particleOrder[nextParticles]->sortingOrder < s.sortingOrder; ++nextParticles) {
            batch.Particles(*_particleOrder[nextParticles], view);
        }
        _drawn += batch.Sprite(s, view) ? 1 : 0;
    }
    // Systems at or above the last sprite's order are still waiting here, or all of them when
    // there are no sprites.
    for (; nextParticles < _particleOrder.size(); ++nextParticles) {
        batch.Particles(*_particleOrder[nextParticles], view);
    }
    batch.Submit(renderer.sdl());
}

} // namespace Runtime
