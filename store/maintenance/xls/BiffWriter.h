#pragma once
// The Workbook stream of an Excel 97-2003 file (BIFF8) with one sheet: the records that hold fonts, cell formats,
// the sheet, the shared strings and the number, text and Boolean cells.
#include "store/maintenance/xls/SharedStrings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gondar::store::xls {

class BiffWriter {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    // Cells are written in row order; a cell never written stays empty. Texts are UTF-8.
    void text(int row, int column, std::string_view utf8);
    void number(int row, int column, double value);
    void boolean(int row, int column, bool value);

    // Room for `count` cells, so a large sheet is not copied as it grows.
    void reserveCells(std::size_t count);

    // The Workbook stream in three parts, so the cells are written out without a copy; `cells` views this writer.
    struct Stream {
        std::string head;
        std::string_view cells;
        std::string tail;
    };
    Stream stream(std::string_view sheetName) const;
    std::string workbook(std::string_view sheetName) const;

private:
    char* cell(std::uint16_t type, int row, int column, std::size_t valueSize);
    std::string globals(std::string_view sheetName, std::uint32_t sheetOffset) const;
    std::string sheetStart() const;

    std::string cells_;
    SharedStrings strings_;
    int rows_ = 0, columns_ = 0;
};

} // namespace gondar::store::xls
