#pragma once
// Where the genuine samples live, and a guard that skips a test when they are not beside the project.
#include <filesystem>
#include <gtest/gtest.h>

namespace gondar::testing {

inline std::filesystem::path testdataDir() { return GONDAR_TESTDATA_DIR; }
inline std::filesystem::path sampleNfeDir() { return testdataDir() / "nfe"; }
inline std::filesystem::path fixturesDir() { return GONDAR_FIXTURES_DIR; }

} // namespace gondar::testing

#define GONDAR_REQUIRE_SAMPLES()                                                                                     \
    do {                                                                                                             \
        if (!std::filesystem::is_directory(::gondar::testing::sampleNfeDir()))                                       \
            GTEST_SKIP() << "genuine NF-e samples not found at " << ::gondar::testing::sampleNfeDir();               \
    } while (0)
