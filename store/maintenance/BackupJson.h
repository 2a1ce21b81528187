#pragma once
// bak.json: the product listing in the dataset storage layout (byte-order mark, escaped "/", one member a
// line with two-space indentation, defaults and NULL values left out), and the rows read back from it.
#include "store/listing/ProductListing.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gondar::store {

// The columns a restore copies, in the order they are set.
inline constexpr std::string_view kRestoredColumns[] = {"pCOD", "pDescricao", "pEAN",    "pQTD",
                                                        "pNF",  "pVunitario", "pVtotal", "pUND"};

// The restored columns of one backup row that are present in the file, in restore order.
using BackupRow = std::vector<std::pair<std::string, Value>>;

// The whole document for the listing's columns and rows.
std::string backupJson(const ProductListing& listing);
// Writes the document to a temporary file next to `file` and renames it over `file`, so a failed write
// leaves the previous backup whole.
void writeBackupFile(const ProductListing& listing, const std::filesystem::path& file);

// The rows of a document in any JSON whitespace; throws when the text is not a backup of produtos.
std::vector<BackupRow> parseBackupJson(const std::string& text);
std::vector<BackupRow> readBackupFile(const std::filesystem::path& file);

} // namespace gondar::store
