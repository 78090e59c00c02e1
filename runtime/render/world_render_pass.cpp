#include "runtime/render/world_render_pass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace Runtime {
namespace {

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0F)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Lighter(Color c, float amount) {
    return {c.r + (1.0F - c.r) * amount, c.g + (1.0F - c.g) * amount, c.b + (1.0F - c.b) * amount, c.a};
}

/// Local units to screen pixels for one sprite: p' = (a·x + b·y + tx, c·x + d·y + ty).
struct Affine {
    float a, b, c, d, tx, ty;
    SDL_FPoint operator()(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// Contour points per corner arc, from the arc's radius on screen.
int CornerSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels / 3.0F), 1, 10); }

/// Appends a rounded rectangle outline (counter-clockwise, corners of k+1 points each).
void RoundedRect(Vector2 centre, float hx, float hy, float r, int k, std::vector<Vector2>& out) {
    hx = std::max(hx, 0.0F);
    hy = std::max(hy, 0.0F);
    r = std::clamp(r, 0.0F, std::min(hx, hy));
    const Vector2 corners[4] = {{hx - r, -(hy - r)}, {hx - r, hy - r}, {-(hx - r), hy - r}, {-(hx - r), -(hy - r)}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= k; ++i) {
            const float along = k > 0 ? static_cast<float>(i) / static_cast<float>(k) : 0.5F;
            const float angle = (-90.0F + 90.0F * (static_cast<float>(corner) + along)) * Mathf::Deg2Rad;
            out.push_back(centre + corners[corner] + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
    }
}

} // namespace

struct WorldRenderPass::Batch {
    void Particles(const ParticleSystem& system, const Camera& camera, const ViewFit& fit, float ppu, float screenW, float screenH);
    std::vector<SDL_Vertex> vertices;
    std::vector<Vector2> outer;
    std::vector<Vector2> inner;

    void Triangle(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_Color c) {
        vertices.push_back({p0, c, {0.0F, 0.0F}});
        vertices.push_back({p1, c, {0.0F, 0.0F}});
        vertices.push_back({p2, c, {0.0F, 0.0F}});
    }
    void Fan(const std::vector<Vector2>& contour, Vector2 centre, const Affine& m, SDL_Color c) {
        const SDL_FPoint mid = m(centre);
        for (std::size_t i = 0; i < contour.size(); ++i) {
            Triangle(mid, m(contour[i]), m(contour[(i + 1) % contour.size()]), c);
        }
    }
    /// The band between two contours of equal point count.
    void Ring(const std::vector<Vector2>& out, const std::vector<Vector2>& in, const Affine& m, SDL_Color c) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::size_t j = (i + 1) % out.size();
            const SDL_FPoint o0 = m(out[i]);
            const SDL_FPoint o1 = m(out[j]);
            const SDL_FPoint i0 = m(in[i]);
            const SDL_FPoint i1 = m(in[j]);
            Triangle(o0, o1, i1, c);
            Triangle(o0, i1, i0, c);
        }
    }
};

void WorldRenderPass::Batch::Particles(const ParticleSystem& system, const Camera& camera, const ViewFit& fit, float ppu, float screenW,
                                       float screenH) {
    // Screen-aligned: a particle is a few pixels, its rotation would not show.
    constexpr int kCircleSides = 8;
    const ParticleSystem::Particle* particles = system.particles();
    for (int i = 0; i < system.particleCount(); ++i) {
        const ParticleSystem::Particle& p = particles[i];
        const float life = p.lifetime > 0.0F ? Mathf::Clamp01(p.age / p.lifetime) : 1.0F;
        const float half = 0.5F * p.size * ppu * Mathf::LerpUnclamped(1.0F, system.endSizeFactor, life);
        const Vector2 c = fit.ToOutput(camera.WorldToScreenPoint(p.position));
        if (!std::isfinite(c.x + c.y + half) || half <= 0.0F || c.x + half < 0.0F || c.x - half > screenW || c.y + half < 0.0F ||
            c.y - half > screenH) {
            continue;
        }
        const SDL_Color colour = ToSdl(system.fadeOut ? p.color.WithAlpha(p.color.a * (1.0F - life)) : p.color);
        if (system.shape == ParticleShape::Square) {
            Triangle({c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, colour);
            Triangle({c.x - half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}, colour);
            continue;
        }
        for (int k = 0; k < kCircleSides; ++k) {
            const float a0 = 2.0F * Mathf::PI * static_cast<float>(k) / kCircleSides;
            const float a1 = 2.0F * Mathf::PI * static_cast<float>(k + 1) / kCircleSides;
            Triangle({c.x, c.y}, {c.x + half * std::cos(a0), c.y + half * std::sin(a0)},
                     {c.x + half * std::cos(a1), c.y + half * std::sin(a1)}, colour);
        }
    }
}

WorldRenderPass::WorldRenderPass() : _batch(std::make_unique<Batch>()) {}

WorldRenderPass::~WorldRenderPass() = default;

void WorldRenderPass::Draw(GameLoop& engine, Renderer& renderer) {
    _drawn = 0;
    Camera* camera = Camera::main(engine);
    if (camera == nullptr || renderer.width() <= 0 || renderer.height() <= 0) {
        return;
    }
    const auto screenW = static_cast<float>(renderer.width());
    const auto screenH = static_cast<float>(renderer.height());
    const ViewFit& fit = renderer.fit();
    // Output pixels per world unit.
    const float ppu = camera->pixelsPerUnit() * fit.scale;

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
    std::size_t nextParticles = 0;

    Batch& batch = *_batch;
    batch.vertices.clear();
    const SDL_Color background = ToSdl(camera->backgroundColor.WithAlpha(1.0F));
    const Vector2 viewMin = fit.offset;
    const Vector2 viewMax = fit.ToOutput(fit.view);
    batch.Triangle({viewMin.x, viewMin.y}, {viewMax.x, viewMin.y}, {viewMax.x, viewMax.y}, background);
    batch.Triangle({viewMin.x, viewMin.y}, {viewMax.x, viewMax.y}, {viewMin.x, viewMax.y}, background);

    for (SpriteRenderer* s : _order) {
        // Particle systems draw after the sprites of their sorting order.
        for (; nextParticles < _particleOrder.size() && _particleOrder[nextParticles]->sortingOrder < s->sortingOrder; ++nextParticles) {
            batch.Particles(*_particleOrder[nextParticles], *camera, fit, ppu, screenW, screenH);
        }
        const Transform& t = s->transform();
        const Vector2 position = t.position();
        const float radians = t.rotation() * Mathf::Deg2Rad;
        Vector2 scale = t.lossyScale();
        scale.x *= s->flipX ? -1.0F : 1.0F;
        scale.y *= s->flipY ? -1.0F : 1.0F;
        const Vector2 centre = fit.ToOutput(camera->WorldToScreenPoint(position));
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        // Screen y runs down: the bottom row of the world-to-screen matrix flips sign.
        const Affine m{ppu * cs * scale.x, -ppu * sn * scale.y, -ppu * sn * scale.x, -ppu * cs * scale.y, centre.x, centre.y};
        // A non-finite field would hand SDL's rasterizer NaN corners: skip the sprite.
        if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty + s->size.x + s->size.y + s->offset.x + s->offset.y + s->rimWidth +
                           s->cornerRadius)) {
            continue;
        }

        const Vector2 half{std::fabs(s->size.x) * 0.5F, std::fabs(s->size.y) * 0.5F};
        const float maxScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
        // Cull by a circle around the sprite: cheap and never drops a visible one.
        float reach = (half.magnitude() + s->offset.magnitude()) * maxScale * ppu;
        for (const Vector2& p : s->points) {
            reach = std::max(reach, (p + s->offset).magnitude() * maxScale * ppu);
        }
        if (!std::isfinite(reach)) {
            continue;
        }
        if (centre.x + reach < 0.0F || centre.x - reach > screenW || centre.y + reach < 0.0F || centre.y - reach > screenH) {
            continue;
        }

        const float rim = std::clamp(s->rimWidth, 0.0F, std::min(half.x, half.y));
        const SDL_Color fill = ToSdl(s->color);
        const SDL_Color rimColor = ToSdl(s->EffectiveRimColor());
        batch.outer.clear();
        batch.inner.clear();
        if (s->shape == SpriteShape::Polygon) {
            if (s->points.size() < 3) {
                continue;
            }
            Vector2 centroid{};
            for (const Vector2& p : s->points) {
                centroid += p + s->offset;
            }
            centroid = centroid / static_cast<float>(s->points.size());
            float mean = 0.0F;
            for (const Vector2& p : s->points) {
                mean += (p + s->offset - centroid).magnitude();
                batch.outer.push_back(p + s->offset);
            }
            mean /= static_cast<float>(s->points.size());
            const float shrink = mean > 0.0F ? std::max(0.0F, 1.0F - rim / mean) : 1.0F;
            for (const Vector2& p : batch.outer) {
                batch.inner.push_back(centroid + (p - centroid) * shrink);
            }
            batch.Fan(rim > 0.0F ? batch.inner : batch.outer, centroid, m, fill);
            if (rim > 0.0F) {
                batch.Ring(batch.outer, batch.inner, m, rimColor);
            }
            ++_drawn;
            continue;
        }

        // Every other shape is a rounded rectangle: a circle is one with equal sides and full
        // corners, a capsule one whose corners span the shorter side.
        Vector2 h = half;
        float radius = 0.0F;
        switch (s->shape) {
        case SpriteShape::RoundedRectangle:
            radius = std::min({std::max(s->cornerRadius, 0.0F), h.x, h.y});
            break;
        case SpriteShape::Circle:
            h.x = h.y = std::min(h.x, h.y);
            radius = h.x;
            break;
        case SpriteShape::Capsule:
            radius = std::min(h.x, h.y);
            break;
        case SpriteShape::Rectangle:
        case SpriteShape::Polygon:
            break;
        }
        const int k = radius > 0.0F ? CornerSegments(radius * maxScale * ppu) : 0;
        RoundedRect(s->offset, h.x, h.y, radius, k, batch.outer);
        if (rim > 0.0F) {
            RoundedRect(s->offset, h.x - rim, h.y - rim, radius - rim, k, batch.inner);
            batch.Fan(batch.inner, s->offset, m, fill);
            batch.Ring(batch.outer, batch.inner, m, rimColor);
        } else {
            batch.Fan(batch.outer, s->offset, m, fill);
        }
        if (s->highlight && (s->shape == SpriteShape::Rectangle || s->shape == SpriteShape::RoundedRectangle)) {
            // A lit strip under the top rim, a quarter of the inner height.
            const float innerX = h.x - rim;
            const float innerY = h.y - rim;
            const float band = innerY * 0.25F;
            const float inset = std::min(rim, innerX * 0.5F);
            batch.inner.clear();
            RoundedRect(s->offset + Vector2{0.0F, innerY - band * 0.5F - inset * 0.5F}, innerX - inset, band * 0.5F, band * 0.5F,
                        std::max(k, 2), batch.inner);
            batch.Fan(batch.inner, s->offset + Vector2{0.0F, innerY - band * 0.5F - inset * 0.5F}, m, ToSdl(Lighter(s->color, 0.35F)));
        }
        ++_drawn;
    }
    for (; nextParticles < _particleOrder.size(); ++nextParticles) {
        batch.Particles(*_particleOrder[nextParticles], *camera, fit, ppu, screenW, screenH);
    }

    SDL_RenderGeometry(renderer.sdl(), nullptr, batch.vertices.data(), static_cast<int>(batch.vertices.size()), nullptr, 0);
}

} // namespace Runtime
