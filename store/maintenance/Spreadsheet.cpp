/*
 * Exports a listing as a workbook, either in memory or to a file. Both entry points run
 * writeListing on a fresh BiffWriter: it checks the row count, writes the column names to row 0
 * and then each value through writeCell, and the stream is assembled afterwards. The file variant
 * passes the stream's three parts on without joining them and commits the target last.
 */
#include "store/maintenance/Spreadsheet.h"

#include "store/maintenance/xls/BiffWriter.h"
#include "store/maintenance/xls/CompoundFile.h"
#include "store/workspace/AtomicFile.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace gondar::store {
namespace {

std::string formattedCount(int count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the number of digits left is a multiple of three: 65535 gets it at i
        // = 2, giving 65.535. A minus sign would count as a digit, so count must not be negative.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

std::string shortest(double value) {
    char buffer[32];
    // Gives the fewest characters that read back as the same double, whatever the locale: 0.5 is
    // "0.5", 100000 is "1e+05". 32 bytes hold any double in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void checkRowCount(const ProductListing& listing) {
    if (listing.rowCount() <= kMaxSpreadsheetRows) return;
    std::string message = "A listagem tem ";
    message += formattedCount(listing.rowCount());
    message += " linhas; uma planilha do Excel 97-2003 comporta no máximo ";
    message += formattedCount(kMaxSpreadsheetRows);
    message += ". Filtre a listagem e exporte de novo.";
    throw std::runtime_error(message);
}

// A value in a column of `kind` as the cell of its kind; a text the engine kept in a numeric column stays text.
void writeCell(xls::BiffWriter& out, int row, int column, const Value& value, FieldKind kind) {
    if (value.isNull()) return;
    // Tested before the kind, so asDouble below is never asked of a text.
    if (value.isText()) {
        out.text(row, column, value.text());
    } else if (kind == FieldKind::Text) {
        out.text(row, column, value.isInteger() ? std::to_string(value.integer()) : shortest(value.real()));
    } else if (kind == FieldKind::Boolean) {
        out.boolean(row, column, value.asDouble() != 0);
    } else {
        out.number(row, column, value.asDouble());
    }
}

} // namespace

namespace {

void writeListing(xls::BiffWriter& out, const ProductListing& listing) {
    checkRowCount(listing);
    const auto& columns = listing.columns();
    out.reserveCells(static_cast<std::size_t>(listing.rowCount() + 1) * columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        out.text(0, static_cast<int>(c), columns[c].name);
    for (int row = 0; row < listing.rowCount(); ++row)
        for (std::size_t c = 0; c < columns.size(); ++c)
            writeCell(out, row + 1, static_cast<int>(c), listing.value(row, static_cast<int>(c)), columns[c].type.kind);
}

constexpr std::string_view kSheetName = "produtos";

} // namespace

std::string spreadsheetWorkbook(const ProductListing& listing) {
    xls::BiffWriter out;
    writeListing(out, listing);
    return out.workbook(kSheetName);
}

void writeSpreadsheetFile(const ProductListing& listing, const std::filesystem::path& file) {
    xls::BiffWriter out;
    writeListing(out, listing);
    // workbook.cells points into out, which must stay alive and unchanged until the write is done.
    const xls::BiffWriter::Stream workbook = out.stream(kSheetName);
    AtomicFile target(file);
    xls::writeCompoundFile(target.stream(), file, "Workbook", {workbook.head, workbook.cells, workbook.tail});
    target.commit();
}

} // namespace gondar::store
