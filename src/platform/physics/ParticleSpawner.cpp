/*
 * Runs a pool of particle effects that age with the engine's delta time. Spawn fixes each
 * particle's direction, reach and size factor; OnUpdate only advances the age, and Draw works out
 * position, size and colour from it. Changes to lifetime, sizes or colours therefore show in
 * effects already running, while a new spread affects the reach of later spawns only.
 */
#include "platform/physics/ParticleSpawner.h"

#include <algorithm>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"

namespace eng {

void ParticleSpawner::Spawn(Vec2 position) {
    if (poolSize < 1) return;
    // Resizing must come before e is taken, since it can move the effects. A smaller poolSize
    // drops effects from the end, even running ones.
    if (int(pool_.size()) != poolSize) pool_.resize(size_t(poolSize));
    Effect* e = nullptr;
    for (Effect& x : pool_)
        if (!x.running) {
            e = &x;
            break;
        }
    if (!e)
        e = &*std::max_element(pool_.begin(), pool_.end(),
                               [](const Effect& a, const Effect& b) { return a.age < b.age; });
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    e->running = true;
    e->origin = position;
    e->age = 0;
    e->particles.resize(size_t(std::max(particlesPerEffect, 0)));
    for (Particle& p : e->particles) {
        float a = unit(rng_) * 2 * kPi;
        p.dir = {std::cos(a), std::sin(a)};
        // Reach falls between 40% and 100% of spread, so 0.16 to 0.4 units by default.
        p.reach = spread * (0.4f + 0.6f * unit(rng_));
        p.size = 0.7f + 0.6f * unit(rng_);
    }
}

int ParticleSpawner::runningEffects() const {
    return int(
        std::count_if(pool_.begin(), pool_.end(), [](const Effect& e) { return e.running; }));
}

void ParticleSpawner::OnUpdate() {
    float dt = engine().deltaTime();
    for (Effect& e : pool_) {
        if (!e.running) continue;
        e.age += dt;
        if (e.age >= lifetime) e.running = false;
    }
}

bool ParticleSpawner::WorldBounds(Rect& out) const {
    bool any = false;
    // With the default settings this is 0.4 + 0.7 * 0.65 * 1.3, about 0.99 units on each side of
    // the origin.
    float pad = spread + std::max(startSize, endSize) * 0.65f * 1.3f;
    for (const Effect& e : pool_) {
        if (!e.running) continue;
        Rect r{e.origin.x - pad, e.origin.y - pad, 2 * pad, 2 * pad};
        if (!any) {
            out = r;
            any = true;
            continue;
        }
        float x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        float x1 = std::max(out.x + out.w, r.x + r.w), y1 = std::max(out.y + out.h, r.y + r.h);
        out = {x0, y0, x1 - x0, y1 - y0};
    }
    return any;
}

void ParticleSpawner::Draw(Graphics& g, const CameraView& view) {
    if (!picture) picture = SpriteFactory::SoftCircle(64);
    for (const Effect& e : pool_) {
        if (!e.running || lifetime <= 0) continue;
        float t = Clamp01(e.age / lifetime);
        // At half the lifetime this is 1 - 0.25 = 0.75 of the reach.
        float out = 1 - (1 - t) * (1 - t);  // drifts fast, then settles
        Color c = Lerp(startColor, endColor, t);
        for (const Particle& p : e.particles) {
            float s = Lerp(startSize, endSize, t) * p.size * view.pixelsPerUnit;
            g.DrawQuad(picture.get(), {}, view.ToDraw(e.origin + p.dir * (p.reach * out)), {s, s},
                       0, c);
        }
    }
}

}  // namespace eng
