#pragma once
// An OLE2 compound file holding one stream, written with libgsf.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store::xls {

// Writes the compound file with the single stream `streamName` made of `parts` in order to `out` (open for
// writing, seekable, left open); `file` names it in the message thrown with the reason on failure.
void writeCompoundFile(std::FILE* out, const std::filesystem::path& file, std::string_view streamName,
                       const std::vector<std::string_view>& parts);

} // namespace gondar::store::xls
