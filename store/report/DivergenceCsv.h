#pragma once
// The divergence report as a text a Brazilian spreadsheet opens directly: UTF-8 with a byte-order mark, ";"
// between fields, "," before decimals, one line per row, then the invoice's sums, then the overall sums.
#include "store/report/Divergences.h"

#include <filesystem>
#include <string>

namespace gondar::store {

std::string divergenceCsv(const DivergenceReport& report);
// Written to a temporary file next to `file` and renamed over it, so a failure never leaves half a report.
void writeDivergenceCsv(const DivergenceReport& report, const std::filesystem::path& file);

} // namespace gondar::store
