/*
 * Folds a live scene, and the preferences when given, into one 64-bit number. The walk over
 * objects, components and fields feeds names, rounded positions and printed values into a single
 * running hash. Each byte acts on the result of those before it, so the order of the feeds is part
 * of the fingerprint: adding, dropping or moving one changes the hash of an unchanged state.
 */
#include "app/StateHash.h"

#include "app/AppPrefs.h"
#include "engine/Scene.h"

#include <cmath>
#include <cstdio>

namespace relvano::app {

void Fnv1a::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 0x100000001b3ULL;
    }
}

void Fnv1a::text(std::string_view s) {
    bytes(s.data(), s.size());
    const unsigned char end = 0;
    bytes(&end, 1);
}

void Fnv1a::integer(std::int64_t v) {
    unsigned char b[8];
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(u >> (8 * i));
    bytes(b, sizeof b);
}

namespace {

std::int64_t quantize(float v) {
    // A non-finite coordinate is hashed as a marker of its own rather than as undefined rounding.
    if (std::isnan(v)) return INT64_MIN;
    if (std::isinf(v)) return v > 0 ? INT64_MAX : INT64_MIN + 1;
    const double steps = static_cast<double>(v) / kPositionQuantum;
    // llround has no defined result outside the 64-bit range, so values near 2^63 (about 9.22e18)
    // are cut off first, to markers distinct from those for NaN and the infinities.
    if (steps >= 9.2e18) return INT64_MAX - 1;
    if (steps <= -9.2e18) return INT64_MIN + 2;
    // With a quantum of 1e-4, 1.5 becomes 15000, and 0.00004 becomes 0.
    return std::llround(steps);
}

} // namespace

std::uint64_t stateHash(const eng::Scene& scene, const eng::PrefsStore* prefs) {
    Fnv1a h;
    scene.forEachObject([&](const eng::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        h.text(o.name());
        h.text(o.tag());
        const eng::Vec3 p = o.transform().position();
        h.integer(quantize(p.x));
        h.integer(quantize(p.y));
        h.integer(quantize(p.z));
        for (const auto& c : o.components()) {
            const eng::ClassInfo& info = c->classInfo();
            h.text(info.name());
            h.integer(c->enabled() ? 1 : 0);
            for (const auto& field : info.fields()) {
                // Skipped before the name goes in, so such a field leaves no trace in the hash.
                if (field->machineFact) continue;
                h.text(field->name);
                h.text(field->get(c.get()).toString());
            }
        }
    });
    if (prefs) {
        h.text("prefs");
        for (const std::string& key : prefs->keys()) {
            h.text(key);
            if (auto v = readPref(*prefs, key)) {
                // The type goes in first, so values of different types that print alike still hash
                // apart.
                h.integer(static_cast<std::int64_t>(v->type));
                h.text(v->toString());
            }
        }
    }
    return h.value();
}

std::string hashHex(std::uint64_t hash) {
    // Sixteen digits and the terminator; 255 gives 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

} // namespace relvano::app
