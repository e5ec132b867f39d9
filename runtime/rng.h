#pragma once
// The one source of chance of a world. Its own arithmetic, so that a seed gives the same values on every
// standard library.

#include <cstdint>
#include <initializer_list>
#include <span>

namespace vexo {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        state_ = seed;
        for (auto& s : s_) s = splitmix();
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    /// A uniform real in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    /// A uniform real from a to b.
    double real(double a, double b) { return a + (b - a) * unit(); }
    /// A whole number from a to b, both included.
    int integer(int a, int b) {
        if (b < a) return a;
        const std::uint64_t span = static_cast<std::uint64_t>(b - a) + 1;
        return a + static_cast<int>(next() % span);
    }
    bool chance(double p) { return unit() < p; }

    /// One of the listed values, each with the same chance.
    template <class T>
    T choose(std::initializer_list<T> values) {
        return *(values.begin() + integer(0, static_cast<int>(values.size()) - 1));
    }
    template <class T>
    const T& pick(std::span<const T> values) {
        return values[static_cast<std::size_t>(integer(0, static_cast<int>(values.size()) - 1))];
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t splitmix() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_ = 0;
    std::uint64_t s_[4] = {};
};

}  // namespace vexo
