/*
 * Seeds a Mersenne twister from one clock reading and draws bounded integers from it.
 */
#include "nfe/key/RandomSource.h"

#include <chrono>

namespace gondar::nfe {

std::uint64_t systemClockNanoseconds() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

ClockSeededRandom::ClockSeededRandom(const SeedClock& clock) : engine_(clock()) {}

int ClockSeededRandom::below(int bound) {
    // The distribution includes both of its ends, so bound - 1 keeps the result below bound.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

RandomSource& programRandomSource() {
    static ClockSeededRandom source;
    return source;
}

} // namespace gondar::nfe
