/*
 * Imports a note of three items, exports the table with the xls command and compares what xlrd
 * reads from the spreadsheet with what the database holds. The expected cells are built from the
 * stored rows and the table's own column names, so a new column needs no change here. A second
 * test covers the refusals: no output file named, and more rows than one sheet can hold.
 */
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "WorkspaceCommands.h"
#include "XlsRead.h"
#include "cli/Commands.h"

#include <charconv>
#include <fstream>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// Built with += : GCC 12 warns falsely on "x" + string chains.
template <typename... Parts> std::string concat(const Parts&... parts) {
    std::string out;
    ((out += parts), ...);
    return out;
}

// xlrd's view of a stored value: its cell type and Python's repr.
std::string asXlrdCell(const store::Value& value, bool boolean) {
    // Null and text are settled before the boolean flag is looked at, so a null in a boolean
    // column is expected as an empty cell, not as false.
    if (value.isNull()) return "0,''";
    if (value.isText()) return concat("1,'", value.text(), "'");
    if (boolean) return value.asDouble() != 0 ? "4,1" : "4,0";
    char buffer[32];
    // to_chars gives the shortest digits that read back as the same number and writes no
    // terminating zero, hence the string built from both ends.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.asDouble()).ptr;
    std::string number(buffer, end);
    // Python shows a whole float with a decimal part: 10 is written as "10" and becomes "2,10.0".
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return concat("2,", number);
}

class XlsCommand : public ::testing::Test {
protected:
    // SetUp rather than a constructor, because a failing ASSERT returns from the function, which a
    // constructor does not allow.
    void SetUp() override {
        GONDAR_REQUIRE_XLRD(python);
        fs::create_directories(folder.path() / "xmls");
        NfeDocument document;
        document.items.assign(3, NfeItem{});
        std::ofstream(folder.path() / "xmls" / "a.xml") << nfeProcFile({document});
        ASSERT_EQ(runOnWorkspace(cli::runImport, folder.path()).status, 0);
    }
    TempFolder folder;
    std::string python;
    fs::path file = folder.path() / "saida.xls";
};

} // namespace

TEST_F(XlsCommand, WritesEveryStoredValueAsACellOfItsKind) {
    // Gives one row a true boolean and letters outside ASCII, so that both reach the comparison.
    tableRows(folder.path(), "UPDATE produtos SET pConferido = 1, pDescricao = 'PEÇA ÚNICA' WHERE ID = 2");
    const CommandRun exported = runOnWorkspace(cli::runXls, folder.path(), {"-o", file.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, concat("Planilha gravada em ", file.string(), "\n3 produtos\n"));

    const XlsContents xls = readXls(python, file);
    const auto stored = tableRows(folder.path(), "SELECT * FROM produtos ORDER BY ID");
    const auto names = tableRows(folder.path(), "SELECT name FROM pragma_table_info('produtos') ORDER BY cid");
    // The heading row and the three products.
    ASSERT_EQ(xls.rows, 4) << (xls.cells.empty() ? "" : xls.cells.front());
    ASSERT_EQ(xls.columns, static_cast<int>(names.size()));
    std::vector<std::string> expected;
    for (std::size_t c = 0; c < names.size(); ++c)
        expected.push_back(concat("0,", std::to_string(c), ",1,'", names[c].at(0).text(), "'"));
    // Row by row and column by column, the order in which the cells are compared. Row 0 holds the
    // headings, so the first stored product is sheet row 1.
    for (std::size_t r = 0; r < stored.size(); ++r)
        for (std::size_t c = 0; c < names.size(); ++c)
            expected.push_back(concat(std::to_string(r + 1), ",", std::to_string(c), ",",
                                      asXlrdCell(stored[r].at(c), names[c].at(0).text() == "pConferido")));
    EXPECT_EQ(xls.cells, expected);
}

TEST_F(XlsCommand, RefusesWithoutAFileOrOverOneSheet) {
    EXPECT_EQ(runOnWorkspace(cli::runXls, folder.path()).status, 2);
    // 65,533 new rows and the three imported make 65,536 products; with the heading that is 65,537
    // rows, one more than a sheet holds.
    tableRows(folder.path(), "INSERT INTO produtos (pCOD) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                             "FROM n WHERE i < 65533) SELECT 'C' || i FROM n");
    const CommandRun refused = runOnWorkspace(cli::runXls, folder.path(), {"-o", file.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("65.536 linhas"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(file));
}
