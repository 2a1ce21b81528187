/*
 * Turns dotted version texts into lists of numbers and orders two such lists. Parsing is strict,
 * so a malformed text gives nothing rather than a partly read version.
 */
#include "web/update/ReleaseVersion.h"

#include <algorithm>
#include <cstddef>

namespace gondar::web {
namespace {

constexpr std::size_t kMaxParts = 4;
constexpr std::size_t kMaxDigits = 9; // fits an unsigned

std::optional<unsigned> parseNumber(std::string_view digits) {
    // A lone "0" is allowed but "01" is not; the empty part in "1..2" is refused here too.
    if (digits.empty() || digits.size() > kMaxDigits || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

unsigned partAt(const ReleaseVersion& version, std::size_t index) {
    return index < version.size() ? version[index] : 0;
}

} // namespace

std::string_view programVersion() {
    return GONDAR_VERSION;
}

std::optional<ReleaseVersion> parseReleaseVersion(std::string_view text) {
    ReleaseVersion version;
    while (version.size() < kMaxParts) {
        const auto dot = text.find('.');
        // Without a dot, dot is npos and substr takes the whole rest.
        const auto number = parseNumber(text.substr(0, dot));
        if (!number) return std::nullopt;
        version.push_back(*number);
        if (dot == std::string_view::npos) return version;
        text.remove_prefix(dot + 1);
    }
    // Reached when a dot follows the fourth number, as in "1.2.3.4.5" or "1.2.3.4.".
    return std::nullopt;
}

bool isNewerVersion(const ReleaseVersion& candidate, const ReleaseVersion& running) {
    const std::size_t parts = std::max(candidate.size(), running.size());
    // The first differing part decides: 0.10 against 0.9 ties on 0, then 10 > 9 gives true.
    for (std::size_t i = 0; i < parts; ++i)
        if (partAt(candidate, i) != partAt(running, i)) return partAt(candidate, i) > partAt(running, i);
    return false;
}

} // namespace gondar::web
