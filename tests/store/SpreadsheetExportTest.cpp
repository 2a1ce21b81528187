/*
 * Proves that a product listing is written as an Excel 97-2003 sheet with the right cells, by
 * reading the file back with programs that share no code with the writer. The tests put rows in
 * the store, open the listing so that it holds them, write the sheet and compare what comes back.
 * The first suite reads through Python and xlrd and compares single cells, on both database
 * engines. The second has ssconvert turn the workbook into comma-separated text and compares it as
 * one string.
 */
#include "StoreFixture.h"
#include "XlsRead.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/maintenance/TableMaintenance.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

using namespace gondar;
using namespace gondar::testing;

namespace {

class SpreadsheetExport : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // set-up would go on for a test already skipped.
        if (IsSkipped()) return;
        GONDAR_REQUIRE_XLRD(python);
    }
    // The listing is reopened first, so rows inserted since the last opening are in the sheet.
    // Naming rows limits the cells read back, not the row count; with none named, all cells come
    // back.
    XlsContents exported(const std::vector<int>& rows = {}) {
        openAll();
        store::writeSpreadsheetFile(listing, file);
        return readXls(python, file, rows);
    }
    // The form is row, column, xlrd cell type and value, with row and column counted from 0:
    // cell(1, 3, "2,2.5") gives "1,3,2,2.5".
    std::string cell(int row, std::size_t column, const std::string& typeAndValue) {
        return std::to_string(row) + "," + std::to_string(column) + "," + typeAndValue;
    }
    // Every header cell: the column names as texts, in listing order.
    std::vector<std::string> headerCells() {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < listing.columns().size(); ++c)
            cells.push_back(cell(0, c, "1,'" + listing.columns()[c].name + "'"));
        return cells;
    }
    // One recursive statement counts from 1 and stops when i reaches count, so 3 adds C1, C2 and
    // C3 with quantities 1 to 3. The starting row comes before the test on i, so count must be at
    // least 1.
    void fillRows(int count) {
        store.execute("INSERT INTO produtos (pCOD, pQTD) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                      "FROM n WHERE i < ?) SELECT 'C' || i, i FROM n",
                      {store::Value(std::int64_t{count})});
    }

    std::string python;
    // The folder belongs to the base class, so it exists before this initializer runs.
    std::filesystem::path file = folder.path() / "produtos.xls";
};

} // namespace

TEST_P(SpreadsheetExport, EveryCellHasTheKindAndValueOfItsColumn) {
    // Seven characters repeated 2500 times make 17,500, or 35,000 bytes in UTF-16. A record of
    // this format holds at most 8,224 bytes of data, so the text needs at least five.
    const std::string longText = [] {
        std::string text;
        for (int i = 0; i < 2500; ++i)
            text += "ação ✓-"; // wide characters across several continued string records
        return text;
    }();
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario, pConferido, nInfCpl) "
                  "VALUES ('Ç1', 'FEIJÃO D''ÁGUA', 2.5, '0123', 1.75, True, ?)",
                  {store::Value(longText)});
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pEAN) VALUES ('B2', 'SAL €', 3, '789')");
    const XlsContents xls = exported();
    ASSERT_EQ(xls.sheets, 1) << (xls.cells.empty() ? "" : xls.cells.front());
    EXPECT_EQ(xls.rows, 3);
    ASSERT_EQ(xls.columns, static_cast<int>(listing.columns().size()));

    // Keyed by column name, so the order of the columns does not matter. The digit is xlrd's cell
    // type (0 empty, 1 text, 2 number, 4 Boolean) and the rest is the value as Python prints it,
    // which is why a text with an apostrophe stands in double quotes. '0123' must stay a text to
    // keep its leading zero.
    const std::map<std::string, std::string> first = {{"ID", "2,1.0"},
                                                      {"pCOD", "1,'Ç1'"},
                                                      {"pDescricao", "1,\"FEIJÃO D'ÁGUA\""},
                                                      {"pQTD", "2,2.5"},
                                                      {"pNF", "1,'0123'"},
                                                      {"pVunitario", "2,1.75"},
                                                      {"pConferido", "4,1"},
                                                      {"nInfCpl", "1,'" + longText + "'"}};
    const std::map<std::string, std::string> second = {
        {"ID", "2,2.0"}, {"pCOD", "1,'B2'"}, {"pDescricao", "1,'SAL €'"}, {"pQTD", "2,3.0"}, {"pEAN", "1,'789'"}};
    std::vector<std::string> expected = headerCells();
    // Each map is paired with its row in the sheet; row 0 is the header.
    for (const auto& [row, values] : {std::pair{1, &first}, std::pair{2, &second}}) {
        for (std::size_t c = 0; c < listing.columns().size(); ++c) {
            const std::string& name = listing.columns()[c].name;
            const auto found = values->find(name);
            std::string value = found != values->end() ? found->second : "0,''"; // NULL: an empty cell
            if (name == "pConferido" && found == values->end()) value = "4,0";   // the column's default false
            expected.push_back(cell(row, c, value));
        }
    }
    // Stops the test on a different count, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(xls.cells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(xls.cells[i], expected[i]) << "cell " << i;
}

TEST_P(SpreadsheetExport, AnEmptyListingGivesTheHeaderAlone) {
    const XlsContents xls = exported();
    EXPECT_EQ(xls.sheets, 1);
    EXPECT_EQ(xls.rows, 1);
    EXPECT_EQ(xls.cells, headerCells());
}

// The sheet has 65,536 rows and the header takes one, which leaves 65,535 for products.
TEST_P(SpreadsheetExport, AFullSheetIsWrittenAndOneRowMoreIsRefusedLeavingTheOldFile) {
    fillRows(store::kMaxSpreadsheetRows);
    // Only the first, a middle and the last product row are read back. 32768 is the first index
    // past a signed 16-bit number and 65535 the largest unsigned one. With the header in row 0,
    // product Ci is expected in row i.
    const XlsContents full = exported({1, 32768, 65535});
    EXPECT_EQ(full.rows, 65536);
    const auto column = [&](const std::string& name) {
        for (std::size_t c = 0; c < listing.columns().size(); ++c)
            if (listing.columns()[c].name == name) return c;
        return std::size_t{0};
    };
    for (int row : {1, 32768, 65535}) {
        SCOPED_TRACE(row);
        // The row number is part of the text looked for, so a match cannot come from another row.
        const auto inRow = [&](const std::string& text) {
            return std::find(full.cells.begin(), full.cells.end(), text) != full.cells.end();
        };
        EXPECT_TRUE(inRow(cell(row, column("pCOD"), "1,'C" + std::to_string(row) + "'")));
        EXPECT_TRUE(inRow(cell(row, column("pQTD"), "2," + std::to_string(row) + ".0")));
    }

    const auto before = std::filesystem::file_size(file);
    // Brings the table to 65,536 products; the listing must be reopened to count the new one.
    fillRows(1);
    openAll();
    try {
        store::writeSpreadsheetFile(listing, file);
        FAIL() << "one row over a sheet was written";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "A listagem tem 65.536 linhas; uma planilha do Excel 97-2003 comporta no "
                                   "máximo 65.535. Filtre a listagem e exporte de novo.");
    }
    // The refusal must come before the old file is touched: same size, no temporary beside it, and
    // still readable with its 65,536 rows.
    EXPECT_EQ(std::filesystem::file_size(file), before);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "produtos.xls.tmp"));
    EXPECT_EQ(readXls(python, file, {1}).rows, 65536);
}

TEST_P(SpreadsheetExport, TheExportGivesTheFullPathWritten) {
    openAll();
    store::TableMaintenance maintenance(workspace, store, listing);
    // The export gets a relative name while the test folder is the working directory, and must
    // return the absolute path. The directory is shared by the whole process, so it is put back
    // before the checks.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const auto written = maintenance.exportSpreadsheet("produtos.xls");
    std::filesystem::current_path(previous);
    EXPECT_EQ(written, file);
    EXPECT_EQ(readXls(python, file).rows, 1);
}

namespace {

// Gnumeric's converter, a spreadsheet program independent of our writer and of xlrd.
class SpreadsheetInASpreadsheetProgram : public StoreFixture {
protected:
    // The base SetUp is not called: it only skips tests that need the server, and this suite runs
    // on SQLite alone.
    void SetUp() override {
        if (std::system("command -v ssconvert >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ssconvert (gnumeric) não instalado: a planilha não pode ser aberta por um programa de "
                            "planilhas (apt-get install --no-install-recommends gnumeric)";
    }
    // The sheet as the program converts it to comma-separated text, raw values, nothing quoted.
    std::string convertedToCsv(const std::filesystem::path& xls) {
        const auto csv = folder.path() / "convertido.csv";
        // The program writes numbers and Booleans in the locale it runs under; the C locale keeps them plain.
        const std::string command = "LC_ALL=C.UTF-8 ssconvert -O 'quoting-mode=never format=raw' "
                                    "--export-type=Gnumeric_stf:stf_assistant '" +
                                    xls.string() + "' '" + csv.string() + "' 2>&1";
        // Error output is merged into the pipe, so a failed conversion shows its own messages. If
        // the pipe cannot be opened, the loop is passed over and the status of -1 fails the check.
        std::string messages;
        FILE* pipe = popen(command.c_str(), "r");
        for (char buffer[256]; pipe && fgets(buffer, sizeof buffer, pipe);)
            messages += buffer;
        const int status = pipe ? pclose(pipe) : -1;
        EXPECT_EQ(status, 0) << messages;
        std::ifstream in(csv, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_P(SpreadsheetInASpreadsheetProgram, OpensTheWorkbookWithEveryValue) {
    std::string longText;
    for (int i = 0; i < 2500; ++i)
        longText += "ação ✓-"; // over several continued string records, in UTF-16
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario, pConferido, nInfCpl) "
                  "VALUES ('Ç1', 'FEIJÃO D''ÁGUA', 2.5, '0123', 1.75, True, ?)",
                  {store::Value(longText)});
    // 123456789.125 takes twelve significant digits, more than a single-precision number holds,
    // and is exact in binary, so a loss of precision would show.
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pEAN, pVtotal) VALUES ('B2', 'SAL €', 3, '789', "
                  "123456789.125)");
    openAll();
    const auto file = folder.path() / "produtos.xls";
    store::writeSpreadsheetFile(listing, file);

    // Nothing is quoted in the converted text, so plain joining by commas matches it as long as no
    // name or value contains a comma.
    std::string header;
    for (const auto& column : listing.columns())
        header += (header.empty() ? "" : ",") + column.name;
    const std::map<std::string, std::string> first = {
        {"ID", "1"},     {"pCOD", "Ç1"},         {"pDescricao", "FEIJÃO D'ÁGUA"}, {"pQTD", "2.5"},
        {"pNF", "0123"}, {"pVunitario", "1.75"}, {"pConferido", "TRUE"},          {"nInfCpl", longText}};
    const std::map<std::string, std::string> second = {{"ID", "2"},
                                                       {"pCOD", "B2"},
                                                       {"pDescricao", "SAL €"},
                                                       {"pQTD", "3"},
                                                       {"pEAN", "789"},
                                                       {"pVtotal", "123456789.125"},
                                                       {"pConferido", "FALSE"}};
    std::string expected = header + "\n";
    // A column absent from the map adds only its comma, so neighbouring empty cells appear as
    // commas in a row.
    for (const auto* values : {&first, &second}) {
        for (std::size_t c = 0; c < listing.columns().size(); ++c) {
            const auto found = values->find(listing.columns()[c].name);
            expected += c > 0 ? "," : "";
            expected += found != values->end() ? found->second : std::string(); // NULL: an empty cell
        }
        expected += "\n";
    }
    EXPECT_EQ(convertedToCsv(file), expected);
}

GONDAR_ON_BOTH_ENGINES(SpreadsheetExport);
GONDAR_ON_SQLITE_ONLY(SpreadsheetInASpreadsheetProgram);
