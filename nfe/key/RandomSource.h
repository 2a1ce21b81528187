#pragma once
// Where the numeric code of an access key gets its randomness; replaceable so that key composition is testable.
#include <cstdint>
#include <functional>
#include <random>

namespace gondar::nfe {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A pseudo-random integer n with 0 <= n < bound (bound > 0).
    virtual int below(int bound) = 0;
};

// A clock reading used as a seed.
using SeedClock = std::function<std::uint64_t()>;

// Nanoseconds of the system clock.
std::uint64_t systemClockNanoseconds();

// A Mersenne twister seeded once, when it is made, from the clock it is given.
class ClockSeededRandom : public RandomSource {
public:
    explicit ClockSeededRandom(const SeedClock& clock = systemClockNanoseconds);
    int below(int bound) override;

private:
    std::mt19937_64 engine_;
};

// The program's generator, seeded from the system clock the first time it is used.
RandomSource& programRandomSource();

} // namespace gondar::nfe
