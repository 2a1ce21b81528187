#pragma once
// Python's own XML parser as the reference reading of a file (tests/nfe/xml_reference.py), for the tests that
// compare the reader and its JSON with it.
#include "support/CommandOutput.h"
#include "support/TestData.h"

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

} // namespace gondar::testing
