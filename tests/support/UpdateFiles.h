#pragma once
// The files of the self-update tests: versions of the stand-in executable told apart by an 8-byte mark at
// their end, their signature files, and the wait for the mark a started version leaves.
#include "FileBytes.h"
#include "UpdateKeys.h"
#include "web/update/UpdateSignature.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace gondar::testing {

// The stand-in executable with `mark` (8 characters) appended; it still runs and reports the mark.
inline std::string probeVersion(std::string_view mark) {
    return fileBytes(GONDAR_UPDATE_PROBE) + std::string(mark);
}

// Writes a version as an executable file.
inline void installExecutable(const std::filesystem::path& file, std::string_view bytes) {
    writeBytes(file, bytes);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
}

// The version the tests' program runs as, and one after it that a text comparison would put before it.
inline constexpr std::string_view kRunningVersion = "2.4.1";
inline constexpr std::string_view kNewerVersion = "2.10.0";

// The signature file of `bytes` released as `version` under a private key, as the publisher publishes it.
inline std::string signatureOf(std::string_view bytes, std::string_view privateKey,
                               const std::filesystem::path& scratch, std::string_view version = kNewerVersion) {
    writeBytes(scratch, bytes);
    auto signature = web::signUpdate(scratch, privateKey, version);
    std::filesystem::remove(scratch);
    return signature;
}

// The mark of the version that ran in `folder`, once it has left it; empty when none ran within ten seconds.
inline std::string startedVersion(const std::filesystem::path& folder) {
    const auto marker = folder / "probe-started";
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fileBytes(marker);
}

inline bool isExecutable(const std::filesystem::path& file) {
    return (std::filesystem::status(file).permissions() & std::filesystem::perms::owner_exec) !=
           std::filesystem::perms::none;
}

} // namespace gondar::testing
