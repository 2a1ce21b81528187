#pragma once
// The Workbook stream of an Excel 97-2003 file (BIFF8) with one sheet: the records that hold fonts, cell formats,
// the sheet, the shared strings and the number, text and Boolean cells.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gondar::store::xls {

class BiffWriter {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr std::size_t kMaxTextLength = 32767; // UTF-16 units a cell holds

    // Cells are written in row order; a cell never written stays empty. Texts are UTF-8.
    void text(int row, int column, std::string_view utf8);
    void number(int row, int column, double value);
    void boolean(int row, int column, bool value);

    std::string workbook(std::string_view sheetName) const;

private:
    void cell(std::uint16_t type, int row, int column, const std::string& value);
    std::string globals(std::string_view sheetName, std::uint32_t sheetOffset) const;
    std::string sheet() const;
    std::string sharedStrings() const;

    std::string cells_;
    std::vector<std::u16string> strings_;
    std::unordered_map<std::string, std::uint32_t> stringIndex_;
    std::uint32_t stringReferences_ = 0;
    int rows_ = 0, columns_ = 0;
};

} // namespace gondar::store::xls
