#pragma once
// Reads a workbook back with python3-xlrd, a reader independent of our writer: one line per cell,
// "row,column,type,value" with xlrd's cell type (0 empty, 1 text, 2 number, 4 Boolean) and Python's repr.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gondar::testing {

// A Python that can import xlrd, or nothing.
inline std::optional<std::string> pythonWithXlrd() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        std::string probe = python;
        probe += " -c 'import xlrd' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return std::string(python);
    }
    return std::nullopt;
}

// Sets `python` to an interpreter that reads workbooks back, or skips the test when there is none.
#define GONDAR_REQUIRE_XLRD(python)                                                                                    \
    do {                                                                                                               \
        const auto found = ::gondar::testing::pythonWithXlrd();                                                        \
        if (!found)                                                                                                    \
            GTEST_SKIP()                                                                                               \
                << "python3-xlrd não instalado: a planilha não pode ser relida (apt-get install python3-xlrd)";        \
        (python) = *found;                                                                                             \
    } while (0)

struct XlsContents {
    int sheets = 0, rows = 0, columns = 0;
    std::vector<std::string> cells; // of the rows asked for, in row then column order
};

// `rows` empty reads every row.
inline XlsContents readXls(const std::string& python, const std::filesystem::path& file,
                           const std::vector<int>& rows = {}) {
    const std::filesystem::path script = file.parent_path() / "read_xls.py";
    std::ofstream(script) << "import sys, xlrd\n"
                             "book = xlrd.open_workbook(sys.argv[1])\n"
                             "sheet = book.sheet_by_index(0)\n"
                             "print(book.nsheets, sheet.nrows, sheet.ncols)\n"
                             "rows = [int(r) for r in sys.argv[2:]] or range(sheet.nrows)\n"
                             "for r in rows:\n"
                             "    for c in range(sheet.ncols):\n"
                             "        cell = sheet.cell(r, c)\n"
                             "        print('%d,%d,%d,%r' % (r, c, cell.ctype, cell.value))\n";
    std::string command = python + " " + script.string() + " '" + file.string() + "'";
    for (int r : rows) {
        command += ' ';
        command += std::to_string(r);
    }
    command += " 2>&1";
    XlsContents contents;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return contents;
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    pclose(pipe);
    std::size_t start = 0, end = output.find('\n');
    if (std::sscanf(output.c_str(), "%d %d %d", &contents.sheets, &contents.rows, &contents.columns) != 3)
        contents.cells.push_back(output); // xlrd's complaint, shown by the failing check
    while (end != std::string::npos) {
        start = end + 1;
        end = output.find('\n', start);
        if (end != std::string::npos) contents.cells.push_back(output.substr(start, end - start));
    }
    return contents;
}

} // namespace gondar::testing
