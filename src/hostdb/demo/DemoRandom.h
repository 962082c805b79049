#pragma once
// Deterministic pseudo-random numbers for the demo data (SplitMix64): the same seed gives
// the same sequence on every platform, unlike the standard distributions.

#include <QtGlobal>
#include <cmath>
#include <vector>

namespace hostdb {

class DemoRandom {
public:
    explicit DemoRandom(quint64 seed)
        : state_(seed)
    {
    }

    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Whole number in [low, high].
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }

    // Real number in [low, high), rounded to `decimals` places.
    double real(double low, double high, int decimals)
    {
        const double unit = double(next() >> 11) * 0x1.0p-53;
        const double scale = std::pow(10.0, decimals);
        return std::round((low + unit * (high - low)) * scale) / scale;
    }

    bool chance(double probability) { return double(next() >> 11) * 0x1.0p-53 < probability; }

    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[size_t(next() % items.size())];
    }

private:
    quint64 state_;
};

} // namespace hostdb
