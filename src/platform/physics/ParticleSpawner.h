#pragma once
// A pooled effect spawner: Spawn(position) starts one effect, a few soft circles drifting
// out from the point while they grow and fade (smoke puffs). A fixed pool of `poolSize`
// effects is reused; when all run, the oldest one restarts. Effects live in world space,
// whatever the spawner's object does afterwards.
#include <random>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/physics/WorldDrawing.h"

namespace eng {

class ParticleSpawner : public Renderer2D {
public:
    int poolSize = 6;
    int particlesPerEffect = 5;
    float lifetime = 0.6f;                    // seconds of game clock
    float startSize = 0.25f, endSize = 0.7f;  // world units
    float spread = 0.4f;                      // how far the circles drift, world units
    Color startColor{0.75f, 0.75f, 0.75f, 0.8f}, endColor{0.75f, 0.75f, 0.75f, 0.0f};
    PictureRef picture;  // null: a soft white circle

    void Spawn(Vec2 position);
    int runningEffects() const;
    int pooledEffects() const { return int(pool_.size()); }

    void OnUpdate() override;
    void Draw(Graphics& g, const CameraView& view) override;
    bool WorldBounds(Rect& out) const override;

private:
    struct Particle {
        Vec2 dir;
        float reach, size;
    };
    struct Effect {
        bool running = false;
        Vec2 origin;
        float age = 0;
        std::vector<Particle> particles;
    };

    std::vector<Effect> pool_;
    std::minstd_rand rng_{20240601u};  // its own: puffs never shift the game's random draws
};

}  // namespace eng
