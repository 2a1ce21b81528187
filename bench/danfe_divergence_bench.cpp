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

double plainReport(const std::filesystem::path& database, const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double seconds = bench::bestSeconds(3, [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario FROM produtos WHERE "
                           "pQTDConf < pQTD OR pQTDConf > pQTD OR pQTDConf = 0 ORDER BY CAST(pNF AS INTEGER), pNF, ID",
                           -1, &statement, nullptr);
        std::ofstream out(file, std::ios::binary);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < 7; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                out << (text ? text : "") << (c < 6 ? ';' : '\n');
            }
        }
        sqlite3_finalize(statement);
    });
    sqlite3_close(db);
    return seconds;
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
    for (int i = 0; i < rows; ++i)
        store.execute("INSERT INTO produtos (pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario) VALUES "
                      "(?, ?, ?, '7891234567895', 10, ?, 2.75)",
                      {std::to_string(i / 50), std::to_string(i), "PRODUTO DE TESTE NUMERO " + std::to_string(i),
                       static_cast<double>(i % 3 == 0   ? 0
                                           : i % 3 == 1 ? 8
                                                        : 12)});
    store.execute("COMMIT");

    const double plain = plainReport(folder / "xml.db", folder / "plain.csv");
    const double csv = bench::bestSeconds(
        3, [&] { store::writeDivergenceCsv(store::readDivergences(store), folder / "divergencias.csv"); });
    const double pdf = bench::bestSeconds(1, [&] {
        danfe::GravarDivergenciasPdf(store::readDivergences(store), "15/12/2026 10:00", folder / "divergencias.pdf");
    });
    std::printf("rows: %d (%.1f MB PDF)\n", rows,
                static_cast<double>(std::filesystem::file_size(folder / "divergencias.pdf")) / 1e6);
    bench::printRatio("divergence report as CSV", csv, plain, "plain read+csv");
    bench::printRatio("divergence report as PDF", pdf, plain, "plain read+csv");
    std::filesystem::remove_all(folder);
    return 0;
}
