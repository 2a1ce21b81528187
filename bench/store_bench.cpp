// The product listing against plain SQLite calls doing the same work in the same run:
//  - open the listing on a 100,000-row table and walk every row;
//  - append and post 10,000 rows, one commit each.
#include "BenchClock.h"
#include "PlainSqlite.h"
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

using namespace gondar;

namespace {

std::filesystem::path freshWorkspace(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    store::Workspace(folder).extrairDB();
    return folder;
}

void fill(store::ProductStore& store, int rows) {
    store.execute("BEGIN");
    for (int i = 0; i < rows; ++i)
        store.execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF, pVunitario, pVtotal, pMapa, "
                      "pCFOP, pNCM, nInfCpl) VALUES (?, ?, ?, ?, 'UN', '12345', ?, ?, '0042', '5102', '10063021', ?)",
                      {std::to_string(i), "PRODUTO DE TESTE NUMERO " + std::to_string(i), "7891234567895",
                       static_cast<double>(i % 50) + 0.5, 2.75, 12.0, "Palete: 42 LACRE: 9"});
    store.execute("COMMIT");
}

sqlite3* openPlain(const std::filesystem::path& file, const char* pragmas) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    return db;
}

double plainWalk(const std::filesystem::path& file) {
    sqlite3* db = openPlain(file, "PRAGMA journal_mode=WAL;");
    const double seconds = bench::bestSeconds(3, [&] { bench::plainFetchAll(db, "SELECT * FROM produtos"); });
    sqlite3_close(db);
    return seconds;
}

double listingWalk(store::ProductStore& store) {
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    return bench::bestSeconds(3, [&] {
        listing.open("SELECT * FROM produtos");
        for (int i = 1; i < listing.rowCount(); ++i) listing.next();
    });
}

double plainInserts(sqlite3* db, int rows) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF, pVunitario, pVtotal) "
                       "VALUES (?, ?, ?, ?, 'UN', '12345', ?, ?)",
                       -1, &statement, nullptr);
    const double seconds = bench::bestSeconds(1, [&] {
        for (int i = 0; i < rows; ++i) {
            const std::string code = std::to_string(i), description = "PRODUTO " + code;
            sqlite3_bind_text(statement, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 3, "7891234567895", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 4, 1.5);
            sqlite3_bind_double(statement, 5, 2.75);
            sqlite3_bind_int64(statement, 6, 12);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
    });
    sqlite3_finalize(statement);
    return seconds;
}

double plainInserts(const std::filesystem::path& file, const char* pragmas, int rows) {
    sqlite3* db = openPlain(file, pragmas);
    const double seconds = plainInserts(db, rows);
    sqlite3_close(db);
    return seconds;
}

double listingAppends(store::ProductListing& listing, int rows) {
    return bench::bestSeconds(1, [&] {
        for (int i = 0; i < rows; ++i) {
            listing.append();
            listing.setValue("pCOD", std::to_string(i));
            listing.setValue("pDescricao", "PRODUTO " + std::to_string(i));
            listing.setValue("pEAN", "7891234567895");
            listing.setValue("pQTD", 1.5);
            listing.setValue("pUND", "UN");
            listing.setValue("pNF", "12345");
            listing.setValue("pVunitario", 2.75);
            listing.setValue("pVtotal", 12.0);
            listing.post();
        }
    });
}

} // namespace

int main() {
    constexpr int kWalkRows = 100000, kAppendRows = 10000;
    const auto walkFolder = freshWorkspace("gondar-bench-walk");
    store::ProductStore walkStore([&] { return walkFolder / "xml.db"; });
    fill(walkStore, kWalkRows);
    bench::printRatio("open listing on 100,000 rows and walk it", listingWalk(walkStore), plainWalk(walkFolder / "xml.db"),
                      "plain");

    // Appends are bound by the disk's sync; rounds alternate so both sides meet the same disk load.
    const auto oursFolder = freshWorkspace("gondar-bench-append");
    store::ProductStore appendStore([&] { return oursFolder / "xml.db"; });
    store::ProductListing listing(appendStore, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    listing.open("SELECT * FROM produtos");
    const auto plainFolder = freshWorkspace("gondar-bench-plain");
    sqlite3* plainDb = openPlain(plainFolder / "xml.db", "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    double ours = 0, plain = 0;
    for (int round = 0; round < 10; ++round) {
        ours += listingAppends(listing, kAppendRows / 10);
        plain += plainInserts(plainDb, kAppendRows / 10);
    }
    sqlite3_close(plainDb);
    bench::printRatio("append/post 10,000 rows, one commit each", ours, plain, "plain");

    // What the engine settings cost per commit, plain calls only (the listing uses WAL + FULL).
    const struct {
        const char* name;
        const char* pragmas;
    } settings[] = {{"rollback journal, synchronous FULL", "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"},
                    {"WAL, synchronous FULL (chosen)", "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"},
                    {"WAL, synchronous NORMAL", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"}};
    for (const auto& setting : settings) {
        const auto folder = freshWorkspace("gondar-bench-setting");
        const double seconds = plainInserts(folder / "xml.db", setting.pragmas, 2000);
        std::printf("per-row commit, %-36s %8.1f us\n", setting.name, seconds / 2000 * 1e6);
    }
    for (const char* name : {"gondar-bench-walk", "gondar-bench-append", "gondar-bench-plain", "gondar-bench-setting"})
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / name);
    return 0;
}
