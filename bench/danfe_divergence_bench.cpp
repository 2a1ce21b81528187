// The divergence report of a 100,000-row table, as CSV and as PDF, against reading the same rows with plain SQLite
// calls and writing the CSV by hand, in the same run. The row count is the first argument.
#include "BenchClock.h"
#include "BenchWorkspace.h"
#include "danfe/layout/Fonts.h"
#include "danfe/report/DivergencePdf.h"
#include "store/ProductStore.h"
#include "store/report/DivergenceCsv.h"
#include "store/report/DivergenceQuery.h"

#include <QGuiApplication>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace gondar;

namespace {

// Reads the rows with plain SQLite calls and writes them as CSV by hand.
void plainReport(sqlite3* db, const std::filesystem::path& file) {
    sqlite3_stmt* statement = nullptr;
    // The `= 0` test also takes rows where both quantities are zero, which neither comparison
    // catches. The cast puts invoice "999" before "1000"; the text and then the ID settle ties.
    sqlite3_prepare_v2(db,
                       "SELECT pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario FROM produtos WHERE "
                       "pQTDConf < pQTD OR pQTDConf > pQTD OR pQTDConf = 0 ORDER BY CAST(pNF AS INTEGER), pNF, ID",
                       -1, &statement, nullptr);
    std::ofstream out(file, std::ios::binary);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Seven is the number of selected columns, so the SELECT and both limits here change
        // together: a semicolon follows the first six, a line break the last. A NULL column is
        // written as an empty field.
        for (int c = 0; c < 7; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            out << (text ? text : "") << (c < 6 ? ';' : '\n');
        }
    }
    // An unfinalized statement would make the later `sqlite3_close` refuse to close the
    // connection.
    sqlite3_finalize(statement);
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    danfe::CarregarFontesDanfe();
    const auto folder = bench::freshWorkspace("gondar-bench-divergence");
    store::ProductStore store([&] { return folder / "xml.db"; });
    store.execute("BEGIN");
    // Fifty rows share an invoice number. The counted quantity cycles through 0, 8 and 12 against
    // an expected 10, so every row diverges and the report holds the whole table.
    for (int i = 0; i < rows; ++i)
        store.execute("INSERT INTO produtos (pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario) VALUES "
                      "(?, ?, ?, '7891234567895', 10, ?, 2.75)",
                      {std::to_string(i / 50), std::to_string(i), "PRODUTO DE TESTE NUMERO " + std::to_string(i),
                       static_cast<double>(i % 3 == 0   ? 0
                                           : i % 3 == 1 ? 8
                                                        : 12)});
    store.execute("COMMIT");

    // A second connection for the plain side, opened after the commit so that it sees all the
    // rows.
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "xml.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The order of this list fixes the meaning of `best[0]` to `best[2]` below. Each entry both
    // reads the rows and writes its file, so all three cover the whole path.
    const auto best = bench::bestSecondsInTurn(
        5, {[&] { plainReport(db, folder / "plain.csv"); },
            [&] { store::writeDivergenceCsv(store::readDivergences(store), folder / "divergencias.csv"); },
            [&] {
                danfe::GravarDivergenciasPdf(store::readDivergences(store), "15/12/2026 10:00",
                                             folder / "divergencias.pdf");
            }});
    sqlite3_close(db);
    const double plain = best[0], csv = best[1], pdf = best[2];
    // Measures the PDF left by the last round, so it must run before the folder is removed.
    std::printf("rows: %d (%.1f MB PDF)\n", rows,
                static_cast<double>(std::filesystem::file_size(folder / "divergencias.pdf")) / 1e6);
    bench::printRatio("divergence report as CSV", csv, plain, "plain read+csv");
    bench::printRatio("divergence report as PDF", pdf, plain, "plain read+csv");
    std::filesystem::remove_all(folder);
    return 0;
}
