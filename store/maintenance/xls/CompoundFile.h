#pragma once
// An OLE2 compound file holding one stream, written with libgsf.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store::xls {

// Writes `file` (replacing it) with the single stream `streamName` made of `parts` in order; throws with the
// reason on failure.
void writeCompoundFile(const std::filesystem::path& file, std::string_view streamName,
                       const std::vector<std::string_view>& parts);

} // namespace gondar::store::xls
