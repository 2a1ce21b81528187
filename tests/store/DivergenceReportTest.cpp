// The divergence report's rows and sums against a table built here, and its CSV read back by Python's csv module.
#include "StoreFixture.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"

#include <cstdio>
#include <fstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

class DivergenceReport : public StoreFixture {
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
        row("10", "E", "NAO CONTADO", 6, std::nullopt, 1);      // never counted: not in the report
    }
    // The CSV's rows as Python's csv module reads them, fields joined by '|'.
    std::vector<std::string> csvRows(const std::filesystem::path& file) {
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

TEST_P(DivergenceReport, ShortOverAndNotReceivedRowsPerInvoiceWithTheirSums) {
    table();
    const auto report = store::readDivergences(store);
    ASSERT_EQ(report.invoices.size(), 2u);
    EXPECT_EQ(report.invoices[0].invoice, "9"); // numeric order: 9 before 10
    ASSERT_EQ(report.invoices[0].rows.size(), 2u);
    EXPECT_EQ(report.invoices[0].rows[0].kind, store::Divergence::Over);
    EXPECT_EQ(report.invoices[0].rows[1].kind, store::Divergence::NotReceived);
    EXPECT_EQ(report.invoices[1].rows.at(0).kind, store::Divergence::Short);
    EXPECT_EQ(report.invoices[0].totals.items, 2);
    EXPECT_DOUBLE_EQ(report.invoices[0].totals.invoicedValue, 3 * 0.335 + 4);
    EXPECT_DOUBLE_EQ(report.invoices[0].totals.countedValue, 5 * 0.335);
    EXPECT_EQ(report.overall.items, 3);
    EXPECT_DOUBLE_EQ(report.overall.difference(), 2 * 0.335 - 4 - 5);
}

TEST_P(DivergenceReport, TheCsvOpensInABrazilianSpreadsheetAsItWasWritten) {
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
                  "9|SOBRA|B|'=HYPERLINK(\"http://x\")|7891234567895|3|5|2|0,34|1,01|1,68|0,67", // 0,335 → 0,34
                  "9|NÃO VEIO|C|SAL; \"GROSSO\"|7891234567895|4|0|-4|1,00|4,00|0,00|-4,00",
                  "TOTAL NF 9|||2 itens||||||5,01|1,68|-3,33",
                  "10|FALTA|A|ARROZ|7891234567895|10|8|-2|2,50|25,00|20,00|-5,00",
                  "TOTAL NF 10|||1 item||||||25,00|20,00|-5,00",
                  "TOTAL GERAL|||3 itens||||||30,01|21,68|-8,33",
              }));
}

GONDAR_ON_BOTH_ENGINES(DivergenceReport);
