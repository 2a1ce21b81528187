#pragma once
// Release versions as the build names them (`project(Gondar VERSION ...)`): dotted decimal numbers, compared
// number by number, so that 0.10 comes after 0.9.
#include <optional>
#include <string_view>
#include <vector>

namespace gondar::web {

using ReleaseVersion = std::vector<unsigned>;

// The version this program was built as.
std::string_view programVersion();

// One to four dot-separated decimal numbers of at most nine digits, without signs, spaces or leading zeros;
// nothing for any other text.
std::optional<ReleaseVersion> parseReleaseVersion(std::string_view text);

// Whether `candidate` comes after `running`; missing trailing numbers count as 0, so 1.2 and 1.2.0 are equal.
bool isNewerVersion(const ReleaseVersion& candidate, const ReleaseVersion& running);

} // namespace gondar::web
