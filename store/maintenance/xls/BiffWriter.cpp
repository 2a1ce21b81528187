#include "store/maintenance/xls/BiffWriter.h"

#include <QString>
#include <algorithm>
#include <bit>
#include <stdexcept>

namespace gondar::store::xls {
namespace {

constexpr std::size_t kMaxRecordData = 8224;
constexpr std::uint16_t kCellFormat = 15; // the first cell format after the sixteen style formats

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putDouble(std::string& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    put32(out, static_cast<std::uint32_t>(bits));
    put32(out, static_cast<std::uint32_t>(bits >> 32));
}

void record(std::string& out, std::uint16_t type, const std::string& data) {
    put16(out, type);
    put16(out, static_cast<std::uint32_t>(data.size()));
    out += data;
}

bool isWide(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
}

void putChars(std::string& out, const std::u16string& text, std::size_t from, std::size_t count, bool wide) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (wide)
            put16(out, text[i]);
        else
            out += static_cast<char>(text[i]);
    }
}

// A short string (one-byte length) as the sheet and font names take it, always in UTF-16.
std::string shortString(std::string_view utf8) {
    const std::u16string text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
    std::string out;
    out += static_cast<char>(text.size());
    out += '\x01';
    putChars(out, text, 0, text.size(), true);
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

void BiffWriter::cell(std::uint16_t type, int row, int column, const std::string& value) {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        throw std::out_of_range("Célula fora dos limites da planilha");
    std::string data;
    put16(data, static_cast<std::uint32_t>(row));
    put16(data, static_cast<std::uint32_t>(column));
    put16(data, kCellFormat);
    data += value;
    record(cells_, type, data);
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
}

void BiffWriter::text(int row, int column, std::string_view utf8) {
    std::string key(utf8);
    auto found = stringIndex_.find(key);
    if (found == stringIndex_.end()) {
        std::u16string text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
        if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
        found = stringIndex_.emplace(std::move(key), static_cast<std::uint32_t>(strings_.size())).first;
        strings_.push_back(std::move(text));
    }
    std::string value;
    put32(value, found->second);
    cell(0x00FD, row, column, value); // LABELSST
    ++stringReferences_;
}

void BiffWriter::number(int row, int column, double value) {
    std::string data;
    putDouble(data, value);
    cell(0x0203, row, column, data); // NUMBER
}

void BiffWriter::boolean(int row, int column, bool value) {
    std::string data;
    data += value ? '\x01' : '\0';
    data += '\0';                    // a Boolean, not an error code
    cell(0x0205, row, column, data); // BOOLERR
}

// SST with its CONTINUE records: a string's length and flags never split, and each continued piece of
// characters starts again with the flags byte.
std::string BiffWriter::sharedStrings() const {
    std::vector<std::string> pieces(1);
    put32(pieces.back(), stringReferences_);
    put32(pieces.back(), static_cast<std::uint32_t>(strings_.size()));
    const auto room = [&] { return kMaxRecordData - pieces.back().size(); };
    for (const auto& text : strings_) {
        const bool wide = isWide(text);
        const std::size_t charSize = wide ? 2 : 1;
        if (room() < 3 + charSize) pieces.emplace_back();
        put16(pieces.back(), static_cast<std::uint32_t>(text.size()));
        pieces.back() += wide ? '\x01' : '\0';
        for (std::size_t done = 0; done < text.size();) {
            if (room() < charSize) {
                pieces.emplace_back();
                pieces.back() += wide ? '\x01' : '\0';
            }
            const std::size_t count = std::min(text.size() - done, room() / charSize);
            putChars(pieces.back(), text, done, count, wide);
            done += count;
        }
    }
    std::string out;
    record(out, 0x00FC, pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        record(out, 0x003C, pieces[i]);
    return out;
}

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
    out += sharedStrings();
    record(out, 0x000A, "");
    return out;
}

std::string BiffWriter::sheet() const {
    std::string out;
    record(out, 0x0809, bof(0x0010));
    std::string dimensions;
    put32(dimensions, 0);
    put32(dimensions, static_cast<std::uint32_t>(rows_));
    put16(dimensions, 0);
    put16(dimensions, static_cast<std::uint32_t>(columns_));
    put16(dimensions, 0);
    record(out, 0x0200, dimensions);
    std::string window;
    for (std::uint32_t v : {0x06B6u, 0u, 0u, 64u, 0u, 0u, 0u, 0u, 0u})
        put16(window, v);
    record(out, 0x023E, window);
    out += cells_;
    record(out, 0x000A, "");
    return out;
}

std::string BiffWriter::workbook(std::string_view sheetName) const {
    const auto offset = static_cast<std::uint32_t>(globals(sheetName, 0).size());
    std::string out = globals(sheetName, offset);
    out += sheet();
    // A Workbook stream under 4096 bytes would go to the compound file's small-block area, which Excel refuses.
    if (out.size() < 4096) out.resize(4096, '\0');
    return out;
}

} // namespace gondar::store::xls
