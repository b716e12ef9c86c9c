#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Uniform random numbers. The game holds one; tests and the simulator seed it.
class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    /// Seeded from the operating system's entropy source.
    static Random fromEntropy() {
        return Random((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
    }

    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    /// In [0, 1).
    double next01() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    /// In [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    /// In [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + static_cast<float>(next01()) * (maxInclusive - minInclusive);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
