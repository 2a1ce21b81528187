// The divergence report's rows and sums against a table built here, and its CSV read back by Python's csv module.
// Every invoiced item that is not exact is in it, the never counted ones too; each value is rounded once to the
// cent on the exact product, and the sums add the rows as printed.
#include "StoreFixture.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

class DivergenceReporting : public StoreFixture {
protected:
    void row(const std::string& nf, const std::string& code, const std::string& description, double invoiced,
             std::optional<double> counted, double unitPrice) {
        store.execute("INSERT INTO produtos (pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario) "
                      "VALUES (?, ?, ?, '7891234567895', ?, ?, ?)",
                      {nf, code, description, invoiced, counted ? store::Value(*counted) : store::Value(), unitPrice});
    }
    void table() {
        row("10", "A", "ARROZ", 10, 8, 2.5);                    // short by 2
        row("9", "B", "=HYPERLINK(\"http://x\")", 3, 5, 0.335); // over by 2; a formula-like description
        row("9", "C", "SAL; \"GROSSO\"", 4, 0, 1);              // not received
        row("9", "D", "EXATO", 2, 2, 7);                        // exact: not in the report
        row("10", "E", "NUNCA CONTADO", 6, std::nullopt, 1);    // never counted: not received
    }
    // The CSV's rows as Python's csv module reads them, fields joined by '|'.
    std::vector<std::string> csvRows(const std::filesystem::path& file) {
        if (std::system("/usr/bin/python3 -c 'import csv' >/dev/null 2>&1") != 0) return {};
        const auto script = folder.path() / "read.py";
        std::ofstream(script) << "import csv, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    for row in csv.reader(f, delimiter=';'):\n"
                                 "        print('|'.join(row))\n";
        std::vector<std::string> rows;
        FILE* pipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'").c_str(), "r");
        std::string line;
        for (char buffer[512]; pipe && fgets(buffer, sizeof buffer, pipe);) {
            line += buffer;
            if (line.back() == '\n') {
                line.pop_back();
                rows.push_back(line);
                line.clear();
            }
        }
        if (pipe) pclose(pipe);
        return rows;
    }
};

} // namespace

TEST_P(DivergenceReporting, ShortOverNotReceivedAndNeverCountedRowsPerInvoiceWithTheirSums) {
    table();
    const auto report = store::readDivergences(store);
    ASSERT_EQ(report.invoices.size(), 2u);
    EXPECT_EQ(report.invoices[0].invoice, "9"); // numeric order: 9 before 10
    ASSERT_EQ(report.invoices[0].rows.size(), 2u);
    EXPECT_EQ(report.invoices[0].rows[0].kind, store::Divergence::Over);
    EXPECT_EQ(report.invoices[0].rows[1].kind, store::Divergence::NotReceived);
    ASSERT_EQ(report.invoices[1].rows.size(), 2u);
    EXPECT_EQ(report.invoices[1].rows[0].kind, store::Divergence::Short);
    EXPECT_EQ(report.invoices[1].rows[1].kind, store::Divergence::NotCounted);
    EXPECT_EQ(report.invoices[1].rows[1].invoicedValue, 600); // its full value, in cents
    EXPECT_EQ(report.invoices[1].rows[1].differenceValue, -600);
    EXPECT_EQ(report.invoices[0].totals.items, 2);
    EXPECT_EQ(report.invoices[0].totals.invoicedValue, 101 + 400); // 3 × 0,335 = 1,005 → 1,01
    EXPECT_EQ(report.invoices[0].totals.countedValue, 168);        // 5 × 0,335 = 1,675 → 1,68
    EXPECT_EQ(report.overall.items, 4);
    EXPECT_EQ(report.overall.differenceValue, 67 - 400 - 500 - 600);
}

TEST_P(DivergenceReporting, TheCsvOpensInABrazilianSpreadsheetAsItWasWritten) {
    if (std::system("/usr/bin/python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    table();
    const auto file = folder.path() / "divergencias.csv";
    store::writeDivergenceCsv(store::readDivergences(store), file);
    std::ifstream in(file, std::ios::binary);
    std::string start(3, '\0');
    in.read(start.data(), 3);
    EXPECT_EQ(start, "\xEF\xBB\xBF");
    EXPECT_EQ(csvRows(file),
              (std::vector<std::string>{
                  "NF|Situação|Código|Descrição|EAN|Qtd NF|Qtd contada|Diferença|Valor unitário|Valor NF|Valor contado|"
                  "Valor da diferença",
                  "9|SOBRA|B|'=HYPERLINK(\"http://x\")|7891234567895|3|5|2|0,335|1,01|1,68|0,67",
                  "9|NÃO VEIO|C|SAL; \"GROSSO\"|7891234567895|4|0|-4|1,00|4,00|0,00|-4,00",
                  "TOTAL NF 9|||2 itens||||||5,01|1,68|-3,33",
                  "10|FALTA|A|ARROZ|7891234567895|10|8|-2|2,50|25,00|20,00|-5,00",
                  "10|NÃO CONTADO|E|NUNCA CONTADO|7891234567895|6||-6|1,00|6,00|0,00|-6,00",
                  "TOTAL NF 10|||2 itens||||||31,00|20,00|-11,00",
                  "TOTAL GERAL|||4 itens||||||36,01|21,68|-14,33",
                  store::kDivergenceValuesNote,
              }));
}

// The item of the dock: 238 short at 2,0475 is -487,305, which the PDF printed -487,30 and the CSV -487,31. A
// quantity with decimals and a price whose double lies below the half cent round the same way.
TEST_P(DivergenceReporting, AHalfCentRoundsAwayFromZeroOnTheExactProductWithTheUnitPriceInFull) {
    row("5", "BACIA", "BACIA TOPA-TUDO", 240, 2, 2.0475);
    row("5", "FIO", "FIO", 0.5, 1.5, 1.005); // 1 × 1,005: the double of 1,005 lies below it
    const auto csv = store::divergenceCsv(store::readDivergences(store));
    EXPECT_NE(csv.find("5;FALTA;BACIA;BACIA TOPA-TUDO;7891234567895;240;2;-238;2,0475;491,40;4,10;-487,31\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("5;SOBRA;FIO;FIO;7891234567895;0,5;1,5;1;1,005;0,50;1,51;1,01\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("TOTAL NF 5;;;2 itens;;;;;;491,90;5,61;-486,30\r\n"), std::string::npos) << csv;
}

// Half a cent on every row: sums of the exact products would differ from the rows by cents; the sums add the rows.
TEST_P(DivergenceReporting, EverySumIsTheSumOfItsPrintedRows) {
    for (int i = 0; i < 7; ++i)
        row(i < 4 ? "1" : "2", "P" + std::to_string(i), "PRODUTO", 3, i % 2 ? 2 : std::optional<double>(), 0.005);
    const auto rows = csvRows([&] {
        const auto file = folder.path() / "somas.csv";
        store::writeDivergenceCsv(store::readDivergences(store), file);
        return file;
    }());
    if (rows.empty()) GTEST_SKIP() << "python3 not installed";
    // Columns 9 to 11 as cents, summed over the rows since the last sum line.
    const auto cents = [](const std::string& field) {
        std::string digits;
        for (char c : field)
            if (c != ',') digits += c;
        return std::stoll(digits);
    };
    std::array<long long, 3> sinceLast{}, overall{};
    int sums = 0;
    for (std::size_t r = 1; r + 1 < rows.size(); ++r) {
        std::vector<std::string> fields;
        std::stringstream line(rows[r]);
        for (std::string f; std::getline(line, f, '|');)
            fields.push_back(f);
        ASSERT_EQ(fields.size(), 12u) << rows[r];
        const bool total = fields[0].starts_with("TOTAL");
        for (std::size_t c = 0; c < 3; ++c) {
            if (!total) {
                sinceLast[c] += cents(fields[9 + c]);
                overall[c] += cents(fields[9 + c]);
            } else {
                EXPECT_EQ(cents(fields[9 + c]), fields[0] == "TOTAL GERAL" ? overall[c] : sinceLast[c]) << rows[r];
            }
        }
        if (total) {
            sinceLast = {};
            ++sums;
        }
    }
    EXPECT_EQ(sums, 3);
    EXPECT_EQ(overall, (std::array<long long, 3>{
                           7 * 2, 3 * 1, 3 * 1 - 7 * 2})); // 0,015 → 0,02; 0,01; -0,005 → -0,01 and -0,015 → -0,02
}

// A description, code or EAN that a spreadsheet would take for a formula is led by an apostrophe, also after a
// leading tab or carriage return, which spreadsheets skip; a negative number stays a number.
TEST_P(DivergenceReporting, TextCellsThatStartLikeAFormulaAreGuardedAndNumbersAreNot) {
    const struct {
        std::string description, read;
    } cases[] = {
        {"=1+1", "'=1+1"},         {"+1", "'+1"},         {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"}, {"\t=1+1", "'\t=1+1"}, {"\r=1+1", "'\r=1+1"},
        {"ARROZ -1", "ARROZ -1"},  {"1=1", "1=1"},
    };
    int id = 0;
    for (const auto& c : cases)
        row("1", "C" + std::to_string(id++), c.description, 2, 1, 1.5);
    const auto rows = csvRows([&] {
        const auto file = folder.path() / "formulas.csv";
        store::writeDivergenceCsv(store::readDivergences(store), file);
        return file;
    }());
    if (rows.empty()) GTEST_SKIP() << "python3 not installed";
    ASSERT_GE(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> fields;
        std::stringstream line(rows[i + 1]);
        for (std::string f; std::getline(line, f, '|');)
            fields.push_back(f);
        ASSERT_EQ(fields.size(), 12u) << rows[i + 1];
        EXPECT_EQ(fields[3], cases[i].read) << cases[i].description;
        EXPECT_EQ(fields[7], "-1");     // the difference, a number
        EXPECT_EQ(fields[11], "-1,50"); // its value
    }
}

GONDAR_ON_BOTH_ENGINES(DivergenceReporting);
