#pragma once
// bak.json: the product listing in the dataset storage layout (byte-order mark, escaped "/", one member a
// line with two-space indentation, defaults and NULL values left out), and the rows read back from it.
#include "store/listing/ProductListing.h"

#include <filesystem>
#include <functional>
#include <istream>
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

// Reads the rows of a document in any JSON whitespace from `in` as a stream, handing each to `row` as soon as it
// ends, in file order, with every value checked against its column's kind; gives the number of rows. Throws when
// the text is not a backup of produtos or a value does not fit its column (the message names the row and the
// column); rows handed on before stay handed on, so a caller that must not act on part of a file reads it once
// to check it, then again to use it.
using BackupRowSink = std::function<void(BackupRow&&)>;
std::size_t readBackupRows(std::istream& in, const BackupRowSink& row);
// The rows of a whole document held in memory.
std::vector<BackupRow> parseBackupJson(const std::string& text);

} // namespace gondar::store
