// The seedable random source that everything drawing random numbers uses, so seeded runs repeat exactly.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// PCG32: small, fast, and the same sequence on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();

    /// In [min, max) for integers (min when max <= min).
    int Range(int min, int max);
    /// In [min, max] for floats.
    float Range(float min, float max);
    /// In [0, 1].
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

    /// The current world's source.
    static Random& Shared();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
