// The product listing against plain SQLite calls doing the same work in the same run:
//  - open the listing on a 100,000-row table and walk every row;
//  - append and post 2,000 rows, one synced commit each (rollback journal, synchronous FULL);
//  - confirm 500 counts (edit pQTDConf of a row and post it), each synced before it returns;
//  - the import's bulk mode (write-ahead log, synchronous NORMAL) for comparison.
#include "BenchClock.h"
#include "BenchWorkspace.h"
#include "PlainSqlite.h"
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

using namespace gondar;

namespace {

using bench::fill;
using bench::freshWorkspace;

sqlite3* openPlain(const std::filesystem::path& file, const char* pragmas) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    return db;
}

// Opens the connection outside the timed lambda, so just the query and the fetching of its rows
// are measured.
double plainWalk(const std::filesystem::path& file) {
    sqlite3* db = openPlain(file, "PRAGMA journal_mode=DELETE;");
    const double seconds = bench::bestSeconds(3, [&] { bench::plainFetchAll(db, "SELECT * FROM produtos"); });
    sqlite3_close(db);
    return seconds;
}

// Unlike plainWalk, times the opening of the query through the listing together with the walk.
double listingWalk(store::ProductStore& store) {
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    return bench::bestSeconds(3, [&] {
        listing.open("SELECT * FROM produtos");
        // Starts at 1 because open() already accounts for the first row: 100,000 rows take 99,999
        // calls of next(), and an empty listing takes none.
        for (int i = 1; i < listing.rowCount(); ++i)
            listing.next();
    });
}

// Prepares the INSERT once, outside the timing, and runs it once per row. No transaction is opened
// here, so SQLite commits after every step; calling this inside a transaction would measure a
// single commit for all rows.
double plainInserts(sqlite3* db, int rows) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF, pVunitario, pVtotal) "
                       "VALUES (?, ?, ?, ?, 'UN', '12345', ?, ?)",
                       -1, &statement, nullptr);
    const double seconds = bench::bestSeconds(1, [&] {
        for (int i = 0; i < rows; ++i) {
            const std::string code = std::to_string(i), description = "PRODUTO " + code;
            // SQLITE_TRANSIENT makes SQLite copy the text. Bindings survive sqlite3_reset, while
            // code and description die at the end of each pass.
            sqlite3_bind_text(statement, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, description.c_str(), -1, SQLITE_TRANSIENT);
            // A literal lives as long as the program, so SQLite may keep the pointer without a
            // copy.
            sqlite3_bind_text(statement, 3, "7891234567895", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 4, 1.5);
            sqlite3_bind_double(statement, 5, 2.75);
            sqlite3_bind_int64(statement, 6, 12);
            sqlite3_step(statement);
            // The statement must be reset before new values can be bound for the next row.
            sqlite3_reset(statement);
        }
    });
    sqlite3_finalize(statement);
    return seconds;
}

// Closing stays outside the returned time, so the checkpoint SQLite runs when the last connection
// to a WAL database closes is not counted.
double plainInserts(const std::filesystem::path& file, const char* pragmas, int rows) {
    sqlite3* db = openPlain(file, pragmas);
    const double seconds = plainInserts(db, rows);
    sqlite3_close(db);
    return seconds;
}

// Fills the same eight columns as the plain INSERT, to keep the two sides comparable. The
// numbering restarts at 0 in every call, so ten rounds of 200 rows store the codes 0 to 199 ten
// times, as plainInserts does.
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

// Never moves the listing, so every count lands on the row that is current on entry; the caller
// has to choose it. The value changes with each pass, so a post does not repeat the count before
// it.
double listingCounts(store::ProductListing& listing, int counts) {
    return bench::bestSeconds(1, [&] {
        for (int i = 0; i < counts; ++i) {
            listing.edit();
            listing.setValue("pQTDConf", static_cast<double>(i));
            listing.post();
        }
    });
}

// Updates one fixed row, as listingCounts stays on one. That row must exist beforehand: an UPDATE
// that matches nothing still succeeds, but would leave no change to sync.
double plainCounts(sqlite3* db, int counts) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "UPDATE produtos SET pQTDConf = ?, pConferido = 0 WHERE ID = 1", -1, &statement, nullptr);
    const double seconds = bench::bestSeconds(1, [&] {
        for (int i = 0; i < counts; ++i) {
            sqlite3_bind_double(statement, 1, static_cast<double>(i));
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
    });
    sqlite3_finalize(statement);
    return seconds;
}

} // namespace

int main() {
    constexpr int kWalkRows = 100000, kAppendRows = 2000, kCounts = 500;
    const auto walkFolder = freshWorkspace("gondar-bench-walk");
    // The lambda holds walkFolder by reference, so the folder variable must outlive the store.
    store::ProductStore walkStore([&] { return walkFolder / "xml.db"; });
    fill(walkStore, kWalkRows);
    // Both walks read the same xml.db, so they meet identical rows.
    bench::printRatio("open listing on 100,000 rows and walk it", listingWalk(walkStore),
                      plainWalk(walkFolder / "xml.db"), "plain");

    // Appends are bound by the disk's sync; rounds alternate so both sides meet the same disk load.
    const auto oursFolder = freshWorkspace("gondar-bench-append");
    store::ProductStore appendStore([&] { return oursFolder / "xml.db"; });
    store::ProductListing listing(appendStore, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    listing.open("SELECT * FROM produtos");
    const auto plainFolder = freshWorkspace("gondar-bench-plain");
    // A separate database from the listing's, so neither side waits for the other's locks. The
    // handle stays open for the counts below, which need the rows inserted here.
    sqlite3* plainDb = openPlain(plainFolder / "xml.db", "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    double ours = 0, plain = 0;
    // Ten rounds of 200 rows per side. The row counts must stay multiples of 10, or the integer
    // division would run fewer rows than the per-row figure divides by.
    for (int round = 0; round < 10; ++round) {
        ours += listingAppends(listing, kAppendRows / 10);
        plain += plainInserts(plainDb, kAppendRows / 10);
    }
    bench::printRatio("append/post 2,000 rows, one synced commit each", ours, plain, "plain");
    // Seconds over rows, in microseconds: a total of 4 s for 2,000 rows prints 2000.0 us.
    std::printf("per-row append, ours: %.1f us\n", ours / kAppendRows * 1e6);

    // Leaves the rows just appended and picks the one row that all counts below will edit.
    listing.first();
    ours = plain = 0;
    // Ten rounds of 50 counts, alternating like the appends.
    for (int round = 0; round < 10; ++round) {
        ours += listingCounts(listing, kCounts / 10);
        plain += plainCounts(plainDb, kCounts / 10);
    }
    sqlite3_close(plainDb);
    bench::printRatio("confirm 500 counts, each synced", ours, plain, "plain");
    std::printf("per confirmed count, ours: %.1f us\n", ours / kCounts * 1e6);

    // What the engine settings cost per commit, plain calls only (the listing uses the first at rest and the
    // last during an import).
    const struct {
        const char* name;
        const char* pragmas;
    } settings[] = {
        {"rollback journal, synchronous FULL (at rest)", "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"},
        {"WAL, synchronous FULL", "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"},
        {"WAL, synchronous NORMAL (import)", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"}};
    for (const auto& setting : settings) {
        // Requested anew for each setting: WAL mode is recorded in the database file, so a reused
        // file would carry it over along with the previous 2,000 rows.
        const auto folder = freshWorkspace("gondar-bench-setting");
        const double seconds = plainInserts(folder / "xml.db", setting.pragmas, 2000);
        std::printf("per-row commit, %-46s %8.1f us\n", setting.name, seconds / 2000 * 1e6);
    }
    // These names must match the ones passed to freshWorkspace above, or a folder stays behind in
    // the temporary directory.
    for (const char* name : {"gondar-bench-walk", "gondar-bench-append", "gondar-bench-plain", "gondar-bench-setting"})
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / name);
    return 0;
}
