/*
 * Encodes one sheet's cells as BIFF8 records and wraps them into a whole Workbook stream. text,
 * number and boolean append records to cells_ through cell, which also tracks the used area; texts
 * go to strings_ and their cells keep just an index. stream then puts the globals and the sheet's
 * opening records before the cells and the end record after them. This has to wait until all cells
 * are written, since the string table and the dimensions depend on them.
 */
#include "store/maintenance/xls/BiffWriter.h"

#include "store/maintenance/xls/RecordBytes.h"

#include <QString>
#include <algorithm>
#include <bit>
#include <stdexcept>

namespace gondar::store::xls {
namespace {

constexpr std::uint16_t kCellFormat = 15; // the first cell format after the sixteen style formats

// A short string (one-byte length) as the sheet and font names take it, always in UTF-16.
std::string shortString(std::string_view utf8) {
    const std::u16string text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
    std::string out;
    // The length counts UTF-16 units and must fit one byte, so at most 255. "produtos" gives 08 01
    // and then 16 bytes.
    out += static_cast<char>(text.size());
    out += '\x01';
    for (char16_t c : text)
        put16(out, c);
    return out;
}

std::string bof(std::uint16_t kind) {
    std::string data;
    put16(data, 0x0600); // BIFF8
    put16(data, kind);
    put16(data, 0x0DBB);
    put16(data, 0x07CC);
    put32(data, 0);
    put32(data, 0x06);
    return data;
}

std::string font() {
    std::string data;
    put16(data, 200);    // 10 points
    put16(data, 0);      // no attributes
    put16(data, 0x7FFF); // automatic colour
    put16(data, 400);    // normal weight
    put16(data, 0);
    data += std::string(4, '\0');
    data += shortString("Arial");
    return data;
}

std::string cellFormat(bool style) {
    std::string data;
    put16(data, 0);                       // font 0
    put16(data, 0);                       // General number format
    put16(data, style ? 0xFFF5 : 0x0001); // locked; a style format has no parent
    data += '\x20';                       // bottom aligned
    data += '\0';
    data += '\0';
    data += style ? '\xF4' : '\0';
    put32(data, 0);
    put32(data, 0);
    put16(data, 0x20C0); // automatic pattern colours
    return data;
}

} // namespace

char* BiffWriter::cell(std::uint16_t type, int row, int column, std::size_t valueSize) {
    // Checked before the buffer grows, so a refused cell leaves no partial record.
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        throw std::out_of_range("Célula fora dos limites da planilha");
    const std::size_t at = cells_.size();
    // Four bytes of type and length, six of row, column and format, then the value. The length
    // field leaves out the first four: a NUMBER takes 18 bytes and states 14.
    cells_.resize(at + 10 + valueSize);
    char* out = cells_.data() + at;
    store16(out, type);
    store16(out + 2, static_cast<std::uint32_t>(6 + valueSize));
    store16(out + 4, static_cast<std::uint32_t>(row));
    store16(out + 6, static_cast<std::uint32_t>(column));
    store16(out + 8, kCellFormat);
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
    // Points into cells_, so it is good only until the next cell is added.
    return out + 10;
}

void BiffWriter::text(int row, int column, std::string_view utf8) {
    const std::uint32_t index = strings_.reference(utf8);
    store32(cell(0x00FD, row, column, 4), index); // LABELSST
}

void BiffWriter::number(int row, int column, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char* out = cell(0x0203, row, column, 8); // NUMBER
    // The double's bits go out low half first, as the format wants, whatever the machine's byte
    // order.
    store32(out, static_cast<std::uint32_t>(bits));
    store32(out + 4, static_cast<std::uint32_t>(bits >> 32));
}

void BiffWriter::boolean(int row, int column, bool value) {
    char* out = cell(0x0205, row, column, 2); // BOOLERR
    out[0] = value ? '\x01' : '\0';
    out[1] = '\0'; // a Boolean, not an error code
}

// The result's length does not depend on sheetOffset, which fills a fixed four bytes; stream
// relies on that.
std::string BiffWriter::globals(std::string_view sheetName, std::uint32_t sheetOffset) const {
    std::string out;
    record(out, 0x0809, bof(0x0005));
    std::string codePage;
    put16(codePage, 1200); // UTF-16
    record(out, 0x0042, codePage);
    std::string window;
    for (std::uint32_t v : {0u, 0u, 0x3000u, 0x1E00u, 0x38u, 0u, 0u, 1u, 600u})
        put16(window, v);
    record(out, 0x003D, window);
    for (int i = 0; i < 4; ++i)
        record(out, 0x0031, font());
    // Formats are numbered by their order here: 0 to 14 are style formats and the cell format that
    // follows is 15, the kCellFormat that cells name.
    for (int i = 0; i < 15; ++i)
        record(out, 0x00E0, cellFormat(true));
    record(out, 0x00E0, cellFormat(false));
    std::string style;
    put16(style, 0x8000); // built-in style on format 0
    style += '\0';        // Normal
    style += '\xFF';
    record(out, 0x0293, style);
    std::string boundSheet;
    put32(boundSheet, sheetOffset);
    put16(boundSheet, 0); // visible worksheet
    boundSheet += shortString(sheetName);
    record(out, 0x0085, boundSheet);
    // The string index holds absolute stream positions, so it must be told exactly how many bytes
    // come before it.
    out += strings_.records(out.size());
    record(out, 0x000A, "");
    return out;
}

// The sheet's records before its cells.
std::string BiffWriter::sheetStart() const {
    std::string out;
    record(out, 0x0809, bof(0x0010));
    std::string dimensions;
    put32(dimensions, 0);
    // The upper bounds are one past the last used row and column: with A1:C10 filled they are 10
    // and 3. With no cells both are 0.
    put32(dimensions, static_cast<std::uint32_t>(rows_));
    put16(dimensions, 0);
    put16(dimensions, static_cast<std::uint32_t>(columns_));
    put16(dimensions, 0);
    record(out, 0x0200, dimensions);
    std::string window;
    for (std::uint32_t v : {0x06B6u, 0u, 0u, 64u, 0u, 0u, 0u, 0u, 0u})
        put16(window, v);
    record(out, 0x023E, window);
    return out;
}

void BiffWriter::reserveCells(std::size_t count) {
    cells_.reserve(count * 18); // a LABELSST record is 14 bytes, a NUMBER 18
}

BiffWriter::Stream BiffWriter::stream(std::string_view sheetName) const {
    // A first pass with offset 0 measures the globals. The sheet begins right after them, so that
    // length is the offset for the second pass.
    const auto offset = static_cast<std::uint32_t>(globals(sheetName, 0).size());
    Stream out{globals(sheetName, offset), cells_, {}};
    out.head += sheetStart();
    record(out.tail, 0x000A, "");
    // A Workbook stream under 4096 bytes would go to the compound file's small-block area, which Excel refuses.
    const std::size_t size = out.head.size() + out.cells.size() + out.tail.size();
    // The zeros follow the end record, so they belong to no record: 3000 bytes get 1096 zeros.
    if (size < 4096) out.tail.resize(out.tail.size() + 4096 - size, '\0');
    return out;
}

std::string BiffWriter::workbook(std::string_view sheetName) const {
    const Stream parts = stream(sheetName);
    std::string out = parts.head;
    out += parts.cells;
    out += parts.tail;
    return out;
}

} // namespace gondar::store::xls
