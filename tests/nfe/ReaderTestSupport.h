#pragma once
// Helpers for the reader tests: file bytes, a plain tag lookup used to take expected values straight from the XML,
// and the rows of the sample manifest.
#include "support/TestData.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::testing {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::filesystem::path readerFixture(std::string_view name) {
    return fixturesDir() / "reader" / name;
}

// Every "<tag>...</tag>" block of `text` (no attributes on the start tag), in order.
inline std::vector<std::string_view> elementsNamed(std::string_view text, std::string_view tag) {
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    std::vector<std::string_view> found;
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string_view::npos) break;
        found.push_back(text.substr(at + open.size(), end - at - open.size()));
    }
    return found;
}

// The content of the first "<tag>" element, or "" when there is none.
inline std::string_view firstElement(std::string_view text, std::string_view tag) {
    const auto all = elementsNamed(text, tag);
    return all.empty() ? std::string_view{} : all.front();
}

// The text between the first `from` and the next `to` after it.
inline std::string_view between(std::string_view text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(to, start + from.size());
    return end == std::string_view::npos ? std::string_view{}
                                         : text.substr(start + from.size(), end - start - from.size());
}

// The `det` blocks of a document, start tag included.
inline std::vector<std::string_view> itemBlocks(std::string_view xml) {
    std::vector<std::string_view> blocks;
    for (std::size_t at = xml.find("<det nItem="); at != std::string_view::npos; at = xml.find("<det nItem=", at + 1))
        blocks.push_back(xml.substr(at, xml.find("</det>", at) - at));
    return blocks;
}

// XML character data as text: the predefined entities and numeric references decoded, outer white space trimmed.
inline std::string xmlText(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&') {
            const std::size_t semi = raw.find(';', i);
            const std::string_view name = raw.substr(i + 1, semi - i - 1);
            if (name == "amp")
                out += '&';
            else if (name == "lt")
                out += '<';
            else if (name == "gt")
                out += '>';
            else if (name == "quot")
                out += '"';
            else if (name == "apos")
                out += '\'';
            else if (name.starts_with('#')) {
                const unsigned long code = name[1] == 'x' ? std::stoul(std::string(name.substr(2)), nullptr, 16)
                                                          : std::stoul(std::string(name.substr(1)));
                if (code < 0x80)
                    out += static_cast<char>(code);
                else { // two-byte UTF-8 is all the samples need
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
            } else
                out += std::string(raw.substr(i, semi - i + 1));
            i = semi;
        } else {
            out += raw[i];
        }
    }
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}

// A decimal text of the XML in ten-thousandths, as a Currency field holds it.
inline std::int64_t unitsOf(std::string_view decimal) {
    return decimal.empty() ? 0 : std::llround(std::stod(std::string(decimal)) * 10000.0);
}

struct SampleRow {
    std::string file;
    std::string root;
    std::string versao;
    int mod = 0;
    int tpAmb = 0;
    int tpEmis = 0;
    int cStat = 0; // 0 when the file carries no protocol
    int det = 0;
    int dup = 0;
    int vol = 0;
};

inline void PrintTo(const SampleRow& row, std::ostream* out) {
    *out << row.file;
}

inline std::vector<std::string> manifestCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    return cells;
}

// The rows of the "Files" table of the sample manifest.
inline std::vector<SampleRow> sampleRows() {
    std::vector<SampleRow> rows;
    std::ifstream in(sampleNfeDir() / "MANIFEST.md");
    for (std::string line; std::getline(in, line);) {
        const auto cells = manifestCells(line);
        if (cells.size() < 12 || !cells[0].ends_with(".xml")) continue;
        SampleRow row;
        row.file = cells[0];
        row.root = cells[2];
        row.versao = cells[3].substr(0, 4);
        row.mod = std::stoi(cells[4]);
        row.tpAmb = std::stoi(cells[5]);
        row.tpEmis = std::stoi(cells[6]);
        row.cStat = cells[7].starts_with("yes") ? std::stoi(cells[7].substr(4)) : 0;
        row.det = std::stoi(cells[8]);
        row.dup = std::stoi(cells[9]);
        row.vol = std::stoi(cells[10]);
        rows.push_back(row);
    }
    return rows;
}

} // namespace gondar::testing
