// Cosmetic particles (smoke, sparks, flame, blood mist): emitted at a rate from the object's
// position, each living a while and fading; simulated on the cosmetic random source so they
// never change a run's outcome. The live particles are read by the draw list.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <span>
#include <string>
#include <vector>

namespace eng {

class ParticleEmitter final : public Component {
    ENG_COMPONENT(ParticleEmitter)

public:
    struct Particle {
        Vec2 position; // world units
        Vec2 velocity; // world units per second
        float age = 0.f;
        float lifetime = 1.f;
        float rotation = 0.f;
    };

    void describe(Describer& d) override;
    void awake() override;
    void onDisable() override;
    void update() override;

    // Emits n particles now (capped by maxParticles).
    void burst(int n);
    // Removes every live particle.
    void clear();
    // Steps the simulation by dt seconds (the frame does this on scaled time).
    void simulate(float dt);

    std::span<const Particle> particles() const { return {particles_.data(), particles_.size()}; }
    // A particle's colour and size as drawn now (fading and growing over its life).
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    std::string art; // empty: a plain square of the colour
    bool emitting = true;
    float emissionRate = 10.f;  // particles per second
    float lifetime = 1.f;       // seconds
    float lifetimeJitter = 0.f; // each particle lives lifetime ± up to this
    float speed = 1.f;          // world units per second
    float speedJitter = 0.f;
    float direction = 90.f; // degrees, 0 = right, 90 = up
    float spread = 30.f;    // degrees around the direction
    Vec2 gravity{0.f, 0.f}; // world units per second²
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color color = Color::white();
    bool fadeOut = true; // alpha falls to 0 over a particle's life
    std::string sortingLayer = "Default";
    int order = 0;
    // Storage for this many is reserved once, so emitting never allocates.
    int maxParticles = 64;

private:
    void emitOne();
    std::size_t cap();

    std::vector<Particle> particles_;
    float pending_ = 0.f;
};

} // namespace eng
