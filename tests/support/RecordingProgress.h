#pragma once
// Progress that records what long work reports, and asks it to stop after a given number of checks.
#include "store/progress/Progress.h"

#include <string>
#include <vector>

namespace gondar::testing {

class RecordingProgress final : public store::Progress {
public:
    void log(std::string_view line) override { lines.emplace_back(line); }
    void step(std::string_view caption) override { steps.emplace_back(caption); }
    bool stopRequested() override { return ++checks > stopAfter; }

    std::vector<std::string> lines, steps;
    int checks = 0;
    int stopAfter = 1 << 30; // checks answered "go on" before the first "stop"
};

} // namespace gondar::testing
