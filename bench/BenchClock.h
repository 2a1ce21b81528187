#pragma once
// Timing for the benchmarks: the best of a few runs, since these machines are shared and noisy.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace gondar::bench {

inline double bestSeconds(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The best time of each piece of work over `rounds` rounds that run them in turn: a load that comes and goes falls on
// the work and on its reference alike, so their ratio keeps still.
inline std::vector<double> bestSecondsInTurn(int rounds, const std::vector<std::function<void()>>& works) {
    std::vector<double> best(works.size(), 1e300);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < works.size(); ++i)
            best[i] = std::min(best[i], bestSeconds(1, works[i]));
    return best;
}

inline void printRatio(const char* what, double ours, double reference, const char* referenceName) {
    std::printf("%-48s ours %9.3f ms  %s %9.3f ms  ratio %.2f\n", what, ours * 1e3, referenceName, reference * 1e3,
                ours / reference);
}

} // namespace gondar::bench
