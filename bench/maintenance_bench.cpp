// Table maintenance against plain calls doing the same work in the same run:
//  - backup: fetch the 100,000-row listing and write bak.json, against plain SQLite reads of every row and a
//    plain nlohmann-json dump of them to a file;
//  - restore: append every row of that bak.json in one transaction (a restore lands whole or not at all), against
//    plain prepared inserts of the same rows in one synced transaction;
//  - spreadsheet (at most the 65,535 rows a sheet holds), against plain SQLite reads of the same rows: the window's
//    export writes the listing already on screen; the command fetches the listing first.
// The row count is the first argument (default 100,000). A second argument can restore only that many leading rows
// of the backup on both sides, and a third repeats that restore so many times, the two sides taking turns.
#include "BenchClock.h"
#include "BenchWorkspace.h"
#include "PlainSqlite.h"
#include "store/ProductStore.h"
#include "store/maintenance/BackupJson.h"
#include "store/maintenance/Spreadsheet.h"
#include "store/maintenance/TableMaintenance.h"
#include "store/platform/WorkingSet.h"
#include "store/progress/Progress.h"
#include "store/workspace/Workspace.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace gondar;

namespace {

using bench::fill;
using bench::freshWorkspace;

double plainBackup(const std::filesystem::path& database, const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const double seconds = bench::bestSeconds(3, [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM produtos", -1, &statement, nullptr);
        nlohmann::json rows = nlohmann::json::array();
        while (sqlite3_step(statement) == SQLITE_ROW) {
            nlohmann::json row = nlohmann::json::object();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const char* name = sqlite3_column_name(statement, c);
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row[name] = sqlite3_column_int64(statement, c);
                    break;
                case SQLITE_FLOAT:
                    row[name] = sqlite3_column_double(statement, c);
                    break;
                case SQLITE_TEXT:
                    row[name] = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    break;
                default:
                    break;
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        std::ofstream(file, std::ios::binary) << rows.dump(2);
    });
    sqlite3_close(db);
    return seconds;
}

double ourBackup(store::ProductStore& store, const std::filesystem::path& file) {
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    return bench::bestSeconds(3, [&] {
        listing.open("SELECT * FROM produtos");
        store::writeBackupFile(listing, file);
    });
}

double plainInserts(const std::filesystem::path& database, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pNF, pVunitario, pVtotal, pUND) "
                       "VALUES (?, ?, ?, ?, '12345', ?, ?, 'UN')",
                       -1, &statement, nullptr);
    const double seconds = bench::bestSeconds(1, [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < rows; ++i) {
            const std::string code = std::to_string(i), description = "PRODUTO DE TESTE/NUMERO " + code;
            sqlite3_bind_text(statement, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 3, "7891234567895", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 4, static_cast<double>(i % 50) + 0.5);
            sqlite3_bind_double(statement, 5, 2.75);
            sqlite3_bind_double(statement, 6, 12.0);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return seconds;
}

// One restore of bak.json, appended to the table after the first, which replaces it; the memory is given back at
// the end, as the window's restore does.
double ourRestore(const std::filesystem::path& folder, bool first) {
    store::Workspace workspace(folder);
    store::ProductStore store([&] { return workspace.database(); });
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    store::TableMaintenance maintenance(workspace, store, listing);
    store::NoProgress quiet;
    return bench::bestSeconds(1, [&] {
        maintenance.restore(first ? store::RestoreMode::Replace : store::RestoreMode::Keep, quiet);
        store::releaseWorkingSet();
    });
}

// The spreadsheet holds at most 65,535 rows: the export against reading the same rows with plain calls.
void spreadsheetRatio(int rows) {
    const int sheetRows = std::min(rows, 65535);
    const auto folder = freshWorkspace("gondar-bench-xls");
    store::ProductStore store([&] { return folder / "xml.db"; });
    fill(store, sheetRows);
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    const double command = bench::bestSeconds(5, [&] {
        listing.open("SELECT * FROM produtos");
        store::writeSpreadsheetFile(listing, folder / "produtos.xls");
    });
    const double window = bench::bestSeconds(5, [&] { store::writeSpreadsheetFile(listing, folder / "produtos.xls"); });
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "xml.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double plain = bench::bestSeconds(5, [&] { bench::plainFetchAll(db, "SELECT * FROM produtos"); });
    sqlite3_close(db);
    std::printf("spreadsheet rows: %d (%.1f MB)\n", sheetRows,
                static_cast<double>(std::filesystem::file_size(folder / "produtos.xls")) / 1e6);
    bench::printRatio("spreadsheet, window: write the listing shown", window, plain, "plain read");
    bench::printRatio("spreadsheet, command: fetch the listing, write", command, plain, "plain read");
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    int restored = argc > 2 ? std::atoi(argv[2]) : rows;
    const auto folder = freshWorkspace("gondar-bench-maintenance");
    {
        store::ProductStore store([&] { return folder / "xml.db"; });
        fill(store, rows);
        const double ours = ourBackup(store, folder / "bak.json");
        const double plain = plainBackup(folder / "xml.db", folder / "plain.json");
        std::printf("rows: %d\n", rows);
        bench::printRatio("backup: fetch the listing, write bak.json", ours, plain, "sqlite+json");
        store::ProductListing open(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
        open.open("SELECT * FROM produtos");
        const double write = bench::bestSeconds(3, [&] { store::writeBackupFile(open, folder / "bak.json"); });
        std::printf("of the backup, writing bak.json alone: %.1f ms (%.1f MB)\n", write * 1e3,
                    static_cast<double>(std::filesystem::file_size(folder / "bak.json")) / 1e6);
        const double parse = bench::bestSeconds(1, [&] {
            std::ifstream in(folder / "bak.json", std::ios::binary);
            store::readBackupRows(in, [](store::BackupRow&&) {});
        });
        std::printf("of the restore, reading bak.json alone: %.1f ms\n", parse * 1e3);
        if (restored < rows) {
            store.execute("DELETE FROM produtos WHERE ID > ?", {restored});
            store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
            listing.open("SELECT * FROM produtos");
            store::writeBackupFile(listing, folder / "bak.json");
        }
    }
    spreadsheetRatio(rows);
    const auto plainFolder = freshWorkspace("gondar-bench-maintenance-plain");
    // The commit waits for the disk, whose speed drifts with what else the machine does: the two sides take
    // turns, `rounds` restores of the backup each, so both meet the same disk.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    double plain = 0, ours = 0;
    for (int round = 0; round < rounds; ++round) {
        plain += plainInserts(plainFolder / "xml.db", restored);
        ours += ourRestore(folder, round == 0);
    }
    restored *= rounds;
    std::printf("restored rows: %d in %d turns\n", restored, rounds);
    bench::printRatio("restore: append every row, one transaction", ours, plain, "plain");
    std::printf("per restored row, ours: %.1f us, plain: %.1f us\n", ours / restored * 1e6, plain / restored * 1e6);
    for (const char* name : {"gondar-bench-maintenance", "gondar-bench-maintenance-plain"})
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / name);
    return 0;
}
