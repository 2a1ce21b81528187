/*
 * Stages invoice XML in the xmls folder of a temporary workspace, runs the import command on it
 * and reads the product table back with SQL. Successive runs on one workspace share its table and
 * staged files, so the expected counts in a test build on the runs before. The last test takes its
 * expectations from the sample invoices themselves, by searching their text with regular
 * expressions rather than through the program's own XML reader.
 */
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "TestData.h"
#include "WorkspaceCommands.h"
#include "cli/Commands.h"
#include "store/ProductStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

CommandRun importInto(const fs::path& workspace, std::vector<std::string> options = {}) {
    return runOnWorkspace(cli::runImport, workspace, std::move(options));
}

// The values in params fill the question marks of the statement in order.
std::vector<std::vector<store::Value>> rows(const fs::path& workspace, const std::string& sql,
                                            const std::vector<store::Value>& params = {}) {
    return tableRows(workspace, sql, params);
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(ImportCommand, SeedsTheWorkspaceAndAnswersByOptions) {
    TempFolder workspace;
    fs::create_directories(workspace.path() / "xmls");
    NfeDocument document;
    // Three equal items must still give three rows: products are not merged.
    document.items.assign(3, NfeItem{});
    document.infCpl = "Palete: 0042 LACRE: 1";
    std::ofstream(workspace.path() / "xmls" / "a.xml") << nfeProcFile({document});

    auto run = importInto(workspace.path(), {"--inf-cpl"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 produtos\n"); // the result alone; the progress goes to standard error
    EXPECT_NE(run.err.find("inicio do processo de xmls...\na.xml\n1 XMLs processados...\n"), std::string::npos)
        << run.err;
    // COUNT of a column skips nulls, so 1 among three rows means that one row of the invoice
    // carries the additional information.
    EXPECT_EQ(rows(workspace.path(), "SELECT COUNT(nInfCpl) FROM produtos")[0][0], store::Value(1));

    NfeDocument other = document;
    other.nNF = 124;
    // A document whose key is already in the table is skipped, so the second invoice needs its own
    // key. The first file is still staged and is met again in the next run.
    other.key = accessKeyFor(124);
    std::ofstream(workspace.path() / "xmls" / "b.xml") << nfeProcFile({other});
    run = importInto(workspace.path(), {"--inf-cpl", "--todas-inf"}); // the current rows are kept
    // The three old rows and three new ones make 6. One old row has the additional information
    // and, with --todas-inf, so do all three new ones, which makes 4.
    EXPECT_EQ(rows(workspace.path(), "SELECT COUNT(*), COUNT(nInfCpl) FROM produtos")[0],
              (std::vector<store::Value>{6, 4}));
    EXPECT_NE(run.err.find("NF-e nº 123 já importada (chave " + document.key + ")\n"), std::string::npos) << run.err;

    run = importInto(workspace.path(), {"--limpar-tabela"});
    // Both staged files are imported into the emptied table, giving 6 rows. Without --inf-cpl none
    // has the additional information, and a lowest ID of 1 shows that the numbering began again.
    EXPECT_EQ(rows(workspace.path(), "SELECT COUNT(*), COUNT(nInfCpl), MIN(ID) FROM produtos")[0],
              (std::vector<store::Value>{6, 0, 1}));
    EXPECT_TRUE(fs::exists(workspace.path() / "xmls" / "a.xml")); // the table is emptied, never the staged files
    const auto oldName = importInto(workspace.path(), {"--apagar"});
    EXPECT_EQ(oldName.status, 2);
    EXPECT_NE(oldName.err.find("--limpar-tabela   empty the product table"), std::string::npos);
}

TEST(ImportCommand, AFailingFileIsReportedWithAnErrorStatus) {
    TempFolder workspace;
    fs::create_directories(workspace.path() / "xmls");
    // Well-formed XML that is an event, not an invoice: the import has to fail on its content.
    std::ofstream(workspace.path() / "xmls" / "evento.xml") << "<procEventoNFe/>";
    const auto run = importInto(workspace.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with("evento.xml\nErro: Argument out of range\n")) << run.err; // after the progress
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(importInto(workspace.path() / "x", {"--bogus"}).status, 2);
}

TEST(ImportCommand, GenuineInvoicesBecomeOneRowPerItem) {
    GONDAR_REQUIRE_SAMPLES();
    TempFolder workspace;
    fs::create_directories(workspace.path() / "xmls");
    const char* samples[] = {"nfelib_nfeproc_sp_16items.xml", "zeus_nfe_sp_57items.xml",
                             "bfr_nfe_12items_med_comb_infadprod.xml"};
    int expectedRows = 0;
    for (const char* name : samples) {
        const std::string xml = readText(sampleNfeDir() / name);
        // Matches the opening tag of an item, so the number of matches is the number of rows the
        // file should add.
        const std::regex item("<det nItem=");
        expectedRows += static_cast<int>(std::distance(std::sregex_iterator(xml.begin(), xml.end(), item), {}));
        fs::copy_file(sampleNfeDir() / name, workspace.path() / "xmls" / name);
    }
    const auto run = importInto(workspace.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(rows(workspace.path(), "SELECT COUNT(*) FROM produtos")[0][0], store::Value(expectedRows));

    // Every row carries its invoice's number without leading zeros, and the first item's code and quantity.
    for (const char* name : samples) {
        const std::string xml = readText(sampleNfeDir() / name);
        std::smatch number, code, quantity;
        // Leading zeros fall outside the group: 000123 is captured as 123, the form the table
        // holds.
        ASSERT_TRUE(std::regex_search(xml, number, std::regex("<nNF>0*([0-9]+)</nNF>")));
        ASSERT_TRUE(std::regex_search(xml, code, std::regex("<cProd>([^<]*)</cProd>")));
        ASSERT_TRUE(std::regex_search(xml, quantity, std::regex("<qCom>([^<]*)</qCom>")));
        // The lowest ID among the invoice's rows belongs to its first item, the one the two
        // searches above find first.
        const auto first = rows(workspace.path(), "SELECT pCOD, pQTD FROM produtos WHERE pNF = ? ORDER BY ID LIMIT 1",
                                {number[1].str()});
        ASSERT_EQ(first.size(), 1u) << name;
        // The table keeps at most ten characters of the code, so a twelve-character code is
        // compared by its first ten.
        EXPECT_EQ(first[0][0], store::Value(code[1].str().substr(0, 10))) << name;
        // Compared as numbers, since the XML may write 2 as 2.0000.
        EXPECT_DOUBLE_EQ(first[0][1].asDouble(), std::stod(quantity[1].str())) << name;
    }
}
