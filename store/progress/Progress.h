#pragma once
// How long work reports to whoever started it. The window shows the lines in its log and the step in its
// controls, and keeps handling input meanwhile; the command line writes both to standard error. The work never
// knows which of them it talks to.
#include <string_view>

namespace gondar::store {

// Opens and closes the block of lines of a multi-step operation in the log.
inline constexpr std::string_view kLogSeparator = "-----------------------------";

class Progress {
public:
    virtual ~Progress() = default;

    virtual void log(std::string_view line) = 0;     // one line of the log
    virtual void step(std::string_view caption) = 0; // where the work is, e.g. "3 XMLs processados..."
    // Asked between steps: true once the user asked to stop. The window also handles queued input here.
    virtual bool stopRequested() = 0;
};

// For callers that want no report: scripts and tests of results.
class NoProgress final : public Progress {
public:
    void log(std::string_view) override {}
    void step(std::string_view) override {}
    bool stopRequested() override { return false; }
};

} // namespace gondar::store
