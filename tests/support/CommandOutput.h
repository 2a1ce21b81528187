#pragma once
// What a shell command prints on standard output, for tests that check an external tool's reading.
#include <cstdio>
#include <string>

namespace gondar::testing {

// Everything the command writes on standard output; empty when it cannot be started.
inline std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

} // namespace gondar::testing
