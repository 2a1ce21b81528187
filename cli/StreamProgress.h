#pragma once
// Progress of long work on the command line: every log line and every step on one stream (standard error, so
// that standard output keeps only the result). Nothing asks a command to stop.
#include "store/progress/Progress.h"

#include <ostream>

namespace gondar::cli {

class StreamProgress final : public store::Progress {
public:
    explicit StreamProgress(std::ostream& out) : out_(out) {}

    void log(std::string_view line) override { out_ << line << '\n'; }
    void step(std::string_view caption) override { out_ << caption << '\n'; }
    bool stopRequested() override { return false; }

private:
    std::ostream& out_;
};

} // namespace gondar::cli
