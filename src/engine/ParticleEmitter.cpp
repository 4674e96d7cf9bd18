/*
 * Emits, moves and retires particles held in one vector. Each update hands the frame's deltaTime
 * to simulate, which ages and moves the live particles first and then emits new ones, carrying the
 * fractional remainder in pending_. burst goes straight to emitOne, so it works even while
 * emitting is off. Both paths stop at the limit from cap.
 */
#include "engine/ParticleEmitter.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ParticleEmitter::describe(Describer& d) {
    d.field("art", art);
    d.field("emitting", emitting);
    d.field("emissionRate", emissionRate);
    d.field("lifetime", lifetime);
    d.field("speed", speed);
    d.field("direction", direction);
    d.field("spread", spread);
    d.field("startSize", startSize);
    d.field("endSize", endSize);
    d.field("alpha", color.a);
    d.field("sortingLayer", sortingLayer);
    d.field("order", order);
    d.op("burst", &ParticleEmitter::burst);
    d.op("clear", &ParticleEmitter::clear);
}

void ParticleEmitter::awake() {
    cap();
}

// Reads maxParticles afresh on each call: raising it later grows the storage, while lowering it
// only blocks new particles and removes none.
std::size_t ParticleEmitter::cap() {
    const auto n = static_cast<std::size_t>(std::clamp(maxParticles, 0, 10000));
    if (particles_.capacity() < n) particles_.reserve(n);
    return n;
}

void ParticleEmitter::onDisable() {
    // A pooled copy comes back without the last life's particles.
    clear();
}

void ParticleEmitter::update() {
    simulate(runtime().time.deltaTime);
}

void ParticleEmitter::clear() {
    particles_.clear();
    pending_ = 0.f;
}

void ParticleEmitter::emitOne() {
    if (particles_.size() >= cap()) return;
    Random& rng = runtime().cosmeticRandom;
    Particle p;
    p.position = transform().position().xy();
    // Half the spread falls on either side: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = (direction + rng.range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    const float v = std::max(0.f, speed + rng.range(-speedJitter, speedJitter));
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    // The floor keeps a jitter larger than the lifetime from giving a zero or negative life.
    p.lifetime = std::max(0.01f, lifetime + rng.range(-lifetimeJitter, lifetimeJitter));
    p.rotation = rng.range(0.f, 360.f);
    particles_.push_back(p);
}

void ParticleEmitter::burst(int n) {
    for (int i = 0; i < n && particles_.size() < cap(); ++i)
        emitOne();
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move; the dead are swapped out (drawing order within one emitter is free).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so the moved one is still aged
            // and moved in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting || emissionRate <= 0.f) {
        pending_ = 0.f;
        return;
    }
    // At 10 per second and dt 0.25 this adds 2.5: two particles now, and 0.5 kept for the next
    // step.
    pending_ += emissionRate * dt;
    while (pending_ >= 1.f) {
        pending_ -= 1.f;
        emitOne();
    }
    // A full emitter does not bank emissions for later.
    if (particles_.size() >= cap()) pending_ = 0.f;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    if (!fadeOut) return color;
    const float k = p.lifetime > 0.f ? std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f) : 0.f;
    return color.withAlpha(color.a * k);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    // A particle with no lifetime counts as finished: it gets endSize here, and zero alpha in
    // colorOf when fading.
    const float k = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    return lerp(startSize, endSize, k);
}

} // namespace eng
