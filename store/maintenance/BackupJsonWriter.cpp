/*
 * Builds the backup document from the listing: one table with its column definitions, followed by
 * one object for each row. The text is composed in memory through JsonLayout, and only the
 * finished document goes to the atomic file write. Every openObject and openArray needs its own
 * close, innermost first, while openMember needs none.
 */
#include "store/maintenance/BackupJson.h"

#include "store/maintenance/JsonLayout.h"
#include "store/workspace/AtomicFile.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace gondar::store {
namespace {

const char* dataTypeName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Float:
        return "Double";
    case FieldKind::Currency:
        return "Currency";
    case FieldKind::Boolean:
        return "Boolean";
    case FieldKind::Integer:
        return "Int32";
    default:
        return "AnsiString";
    }
}

// Gives the shortest text that reads back as the same double, with a point whatever the locale:
// 0.1 stays 0.1. That form fits in 32 characters, so the error code is not checked.
std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The JSON text of a non-NULL value in a column of `kind`; a text the engine kept in a numeric column stays
// a string, so nothing is lost.
std::string encoded(const Value& value, FieldKind kind) {
    if (kind == FieldKind::Boolean && !value.isText()) return value.asDouble() != 0 ? "true" : "false";
    // A number in a Text or Untyped column is quoted, 7 becoming "7", to agree with the AnsiString
    // type that writeColumn() declares for it.
    if (kind == FieldKind::Text || kind == FieldKind::Untyped || value.isText()) {
        if (value.isText()) return jsonString(value.text());
        return jsonString(value.isInteger() ? std::to_string(value.integer()) : number(value.real()));
    }
    return value.isInteger() ? std::to_string(value.integer()) : number(value.real());
}

void writeColumn(JsonLayout& out, const ProductListing::Column& column, int position) {
    out.openObject();
    out.member("class", jsonString("Column"));
    out.member("Name", jsonString(column.name));
    out.member("SourceName", jsonString(column.name));
    out.member("SourceID", std::to_string(position));
    out.member("DataType", jsonString(dataTypeName(column.type.kind)));
    if (column.type.kind == FieldKind::Text) out.member("Size", std::to_string(column.type.maxLength));
    out.member("Searchable", "true");
    // ID is declared as the generated key: it takes AutoInc, AutoIncrement and OInKey where the
    // other columns take AllowNull and OAllowNull. The test recurs to keep the members in this
    // order.
    if (column.name == "ID") {
        out.member("AutoInc", "true");
    } else {
        out.member("AllowNull", "true");
        if (column.name == "pConferido") out.member("Default", "true");
    }
    out.member("Base", "true");
    if (column.name == "ID") out.member("AutoIncrement", "true");
    if (column.name != "ID") out.member("OAllowNull", "true");
    out.member("OInUpdate", "true");
    out.member("OInWhere", "true");
    if (column.name == "ID") out.member("OInKey", "true");
    out.member("OriginTabName", jsonString("produtos"));
    out.member("OriginColName", jsonString(column.name));
    out.close();
}

void writeRow(JsonLayout& out, const ProductListing& listing, int row) {
    out.openObject();
    // Row identities start at 0, whereas the SourceID of a column starts at 1.
    out.member("RowID", std::to_string(row));
    out.openMember("Original");
    out.openObject();
    const auto& columns = listing.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // For a row being edited this gives the pending values, so the backup includes an edit not
        // yet saved. No Current is written, so the reader takes Original.
        const Value& value = listing.value(row, static_cast<int>(c));
        // A column left out here has no entry in the BackupRow read back.
        if (!value.isNull()) out.member(columns[c].name, encoded(value, columns[c].type.kind));
    }
    out.close();
    out.close();
}

void writeTable(JsonLayout& out, const ProductListing& listing) {
    out.openObject();
    out.member("class", jsonString("Table"));
    out.member("Name", jsonString("produtos"));
    out.member("SourceName", jsonString("produtos"));
    out.member("TabID", "0");
    out.openMember("ColumnList");
    out.openArray();
    const auto& columns = listing.columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        writeColumn(out, columns[c], static_cast<int>(c) + 1);
    out.close();
    out.openMember("ConstraintList");
    out.openArray();
    out.close();
    out.openMember("ViewList");
    out.openArray();
    out.close();
    // Written even when the listing has no rows: the reader refuses a table without RowList but
    // accepts an empty one.
    out.openMember("RowList");
    out.openArray();
    for (int row = 0; row < listing.rowCount(); ++row)
        writeRow(out, listing, row);
    out.close();
    out.close();
}

} // namespace

std::string backupJson(const ProductListing& listing) {
    // The mark must be in the string before the layout starts adding to it.
    std::string text = "\xEF\xBB\xBF";
    JsonLayout out(text);
    out.openObject();
    out.openMember("FDBS");
    out.openObject();
    out.member("Version", "15");
    out.openMember("Manager");
    out.openObject();
    out.openMember("TableList");
    out.openArray();
    writeTable(out, listing);
    out.close();
    out.openMember("RelationList");
    out.openArray();
    // From here the closes end RelationList, Manager, FDBS and the document, in that order.
    out.close();
    out.close();
    out.close();
    out.close();
    return text;
}

void writeBackupFile(const ProductListing& listing, const std::filesystem::path& file) {
    // The document is complete before the file write begins, so a failure while composing it
    // touches no file.
    writeFileAtomically(file, backupJson(listing));
}

} // namespace gondar::store
