#pragma once
// produtos.xls: the product listing as an Excel 97-2003 workbook with one sheet, a header row with the column
// names and one row per listed row.
#include "store/listing/ProductListing.h"

#include <filesystem>
#include <string>

namespace gondar::store {

// Data rows one sheet holds below its header row.
inline constexpr int kMaxSpreadsheetRows = 65535;

// The Workbook stream of the listing; throws before building anything when the listing has too many rows.
std::string spreadsheetWorkbook(const ProductListing& listing);
// Writes the workbook to a temporary file next to `file` and renames it over `file`, so a failed export never
// leaves a broken spreadsheet under that name.
void writeSpreadsheetFile(const ProductListing& listing, const std::filesystem::path& file);

} // namespace gondar::store
