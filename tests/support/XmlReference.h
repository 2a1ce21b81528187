#pragma once
// Python's own XML parser as the reference reading of a file (tests/nfe/xml_reference.py), and the text a shell
// command prints, for the tests that compare the reader and its JSON with it.
#include "support/TestData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gondar::testing {

// Found through the fixtures folder, not __FILE__: a compiler cache may rewrite source paths to relative ones.
inline std::filesystem::path xmlReferenceScript() {
    return fixturesDir().parent_path() / "nfe" / "xml_reference.py";
}

inline bool pythonWithXmlParser() {
    static const bool present = std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") == 0;
    return present;
}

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
