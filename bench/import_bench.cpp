// The import and the live search against what they cannot avoid, measured in the same run:
//  - importing 1,000 staged files (copies of the genuine samples) against reading the same files with the
//    reader alone plus inserting the same rows with plain SQLite calls, one commit each;
//  - importing 1,000 files with the check for invoices imported before against the same import without it;
//  - importing one zip of 1,000 files against the same files staged loose;
//  - the search per keystroke (a word typed letter by letter) on a 100,000-row table against the same SELECT
//    run and fetched with plain SQLite calls.
#include "BenchClock.h"
#include "ImportBenchSupport.h"
#include "PlainSqlite.h"
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/db/Dialect.h"
#include "store/import/ProductImport.h"
#include "store/listing/ProductListing.h"
#include "store/search/ProductSearch.h"
#include "store/staging/StagingFiles.h"
#include "store/workspace/Workspace.h"

#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>

using namespace gondar;
namespace fs = std::filesystem;

namespace {

// `samples` must not be empty: copy i is made from sample i modulo their number, so with 7 samples
// copy 9 comes from index 2.
void stageCopies(const std::vector<fs::path>& samples, const fs::path& staging, int count) {
    bench::stageDistinctCopies(samples, staging, count);
}

// Reader alone plus the same rows inserted with a plain prepared statement, one commit each.
double readerPlusPlainInserts(const fs::path& workspace) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((workspace / "xml.db").string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // In WAL mode with NORMAL, a commit does not wait for the disk; the syncing is left to the
    // checkpoint, which is why one is run inside the timed work below.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pNF, pVunitario, pVtotal, pUND, pCFOP, "
                       "pNCM, pMapa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')",
                       -1, &insert, nullptr);
    // A single run, since a second would append the same rows to an already filled table and time
    // different work.
    const double seconds = bench::bestSeconds(1, [&] {
        nfe::TNotasFiscais documents;
        for (const auto& file : store::listStagedXmls(workspace / "xmls")) {
            // Emptied for each file, so that `Items(0)` is the document just loaded.
            documents.Clear();
            documents.LoadFromFile(file.string());
            const auto& document = documents.Items(0).NFe;
            for (int i = 0; i < document.det.Count(); ++i) {
                const auto& prod = document.det.Items(i).prod;
                const std::string number = std::to_string(document.ide.nNF);
                // The parameters follow the column order of the INSERT above, with the invoice
                // number fifth. SQLITE_TRANSIENT makes SQLite copy each text, so the strings need
                // not outlive the bind.
                sqlite3_bind_text(insert, 1, prod.cProd.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, prod.xProd.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, prod.cEAN.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 4, prod.qCom.toDouble());
                sqlite3_bind_text(insert, 5, number.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 6, prod.vUnCom);
                sqlite3_bind_double(insert, 7, prod.vProd.toDouble());
                sqlite3_bind_text(insert, 8, prod.uCom.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 9, prod.CFOP.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 10, prod.NCM.c_str(), -1, SQLITE_TRANSIENT);
                // No transaction is open, so each step commits its own row.
                sqlite3_step(insert);
                // A stepped statement must be reset before it can take new values. The old
                // bindings stay, but all ten are replaced for the next item.
                sqlite3_reset(insert);
            }
        }
        // Moves the log into the database file while the clock still runs, so the reference pays
        // for that work too.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(FULL);", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

double readerOnly(const fs::path& staging) {
    return bench::bestSeconds(1, [&] {
        nfe::TNotasFiscais documents;
        for (const auto& file : store::listStagedXmls(staging)) {
            documents.Clear();
            documents.LoadFromFile(file.string());
        }
    });
}

// The objects are built before the clock starts; the timed part is the import together with the
// memory releases in `keepRowsImport`. The store's callback refers to `space`, which must
// therefore outlive it.
double gondarImport(const fs::path& workspace) {
    store::Workspace space(workspace);
    store::ProductStore store([&] { return space.database(); });
    store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
    nfe::TNotasFiscais documents;
    store::ProductImport import(space, store, listing, documents);
    return bench::bestSeconds(1, [&] { bench::keepRowsImport(import); });
}

void benchImport() {
    const auto samples = bench::importableSamples();
    const auto ours = bench::freshImportWorkspace("gondar-bench-import");
    stageCopies(samples, ours / "xmls", 1000);
    // A workspace of its own, so that both sides insert into a table that starts without the
    // other's rows.
    const auto reference = bench::freshImportWorkspace("gondar-bench-import-plain");
    stageCopies(samples, reference / "xmls", 1000);
    const double reading = readerOnly(ours / "xmls");
    const double imported = gondarImport(ours);
    const double plain = readerPlusPlainInserts(reference);
    bench::printRatio("import of 1,000 staged files", imported, plain, "reader+plain");
    // The reading was timed in a separate pass, and its share is of the reference, not of our
    // import: 2,000 ms against a reference of 5,000 ms prints 40%.
    std::printf("%-48s %9.3f ms of the reference (%.0f%%)\n", "  of which reading the files", reading * 1e3,
                100 * reading / plain);
}

// One workspace's import, run again on an emptied table (and record) each round.
struct ImportRun {
    // The store's callback captures `this`, so an ImportRun must stay where it was built: a copied
    // or moved one would still ask the old object for its database.
    explicit ImportRun(const fs::path& folder)
        : space(folder), store([this] { return space.database(); }),
          listing(store, store::NumberFormat(QLocale::system())), import(space, store, listing, documents) {}
    // Emptying the table, `before` and the memory release all happen ahead of the clock; only the
    // import is timed. The best of several rounds is left to the caller.
    double timed(bool skipImported, const std::function<void()>& before = [] {}) {
        store.emptyTable();
        before();
        store::ImportOptions options = store::fixedImportOptions(true, store::ComplementaryInfo::None);
        // Set in both cases, so the value that comes with the fixed options has no say.
        options.skipImported = skipImported;
        store::NoProgress quiet;
        store::releaseWorkingSet();
        return bench::bestSeconds(1, [&] { import.run(options, quiet); });
    }
    // Members are built in this order whatever the constructor's list says. `listing` takes the
    // store and `import` takes all four others, so they must stay below what they use.
    store::Workspace space;
    store::ProductStore store;
    store::ProductListing listing;
    nfe::TNotasFiscais documents;
    store::ProductImport import;
};

void zipFolder(const fs::path& folder, const fs::path& zip) {
    int error = 0;
    zip_t* archive = zip_open(zip.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& file : store::listStagedXmls(folder)) {
        // Start 0 and length -1 mean the whole file. libzip reads it only when the archive is
        // closed, so the files must still be there at `zip_close`.
        zip_source_t* source = zip_source_file(archive, file.string().c_str(), 0, -1);
        zip_file_add(archive, ("notas/" + file.filename().string()).c_str(), source, 0);
    }
    zip_close(archive);
}

// The same 1,000 invoices each time, on an emptied table; the best of five rounds run in turn.
void benchDuplicateCheckAndZip() {
    const auto samples = bench::importableSamples();
    const auto loose = bench::freshImportWorkspace("gondar-bench-import-loose");
    stageCopies(samples, loose / "xmls", 1000);
    const auto zipped = bench::freshImportWorkspace("gondar-bench-import-zip");
    // The archive is made from the loose files themselves, so both workspaces import the same
    // invoices.
    zipFolder(loose / "xmls", zipped / "xmls" / "notas.zip");
    ImportRun looseRun(loose), zipRun(zipped);
    // Deletes the XML files an earlier round unpacked beside the archive, so that each round has
    // to unpack them again.
    const auto removeUnpacked = [&] {
        for (const auto& file : store::listStagedXmls(zipped / "xmls"))
            fs::remove(file);
    };
    double checked = 1e300, unchecked = 1e300, fromZip = 1e300;
    // The three variants take turns within a round, so a load that comes and goes falls on all of
    // them.
    for (int round = 0; round < 5; ++round) {
        checked = std::min(checked, looseRun.timed(true));
        unchecked = std::min(unchecked, looseRun.timed(false));
        fromZip = std::min(fromZip, zipRun.timed(true, removeUnpacked));
    }
    bench::printRatio("import of 1,000 files, duplicate check", checked, unchecked, "unchecked");
    // The zip run also had the duplicate check on, so its reference is the checked loose import;
    // what differs is the unpacking.
    bench::printRatio("import of a 1,000-file zip", fromZip, checked, "loose");
}

double plainSearch(sqlite3* db, const std::string& sql, const std::string& pattern) {
    return bench::bestSeconds(3, [&] { bench::plainFetchAll(db, sql, pattern); });
}

void benchSearch() {
    const auto folder = bench::freshImportWorkspace("gondar-bench-search");
    store::Workspace space(folder);
    store::ProductStore store([&] { return space.database(); });
    bench::fillSearchTable(store);
    store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
    store::ProductSearch search(space, store, listing);
    sqlite3* db = nullptr;
    sqlite3_open_v2(space.database().string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    double ours = 0, plain = 0;
    const std::string word = "FARINHA";
    // Seven searches, from "F" and "FA" up to "FARINHA", as if typed letter by letter.
    for (std::size_t length = 1; length <= word.size(); ++length) {
        const std::string typed = word.substr(0, length);
        ours += bench::bestSeconds(3, [&] { search.search({typed, "", ""}); });
        // The SQL is built as an argument, before the plain side's clock starts. For "FAR" the
        // pattern "%FAR%" is bound to every parameter of the SELECT.
        plain += plainSearch(db, store::buildSearch(typed, "", "", listing.format(), store::sqliteDialect()).sql,
                             "%" + typed + "%");
    }
    sqlite3_close(db);
    bench::printRatio("search per keystroke, 100,000 rows (mean)", ours / static_cast<double>(word.size()),
                      plain / static_cast<double>(word.size()), "plain");
}

} // namespace

int main() {
    benchImport();
    benchDuplicateCheckAndZip();
    benchSearch();
    // These names must match the ones given to `freshImportWorkspace`. The folders go only after
    // the benchmarks have returned and their stores are destroyed, since Windows will not delete
    // an open database file.
    for (const char* name : {"gondar-bench-import", "gondar-bench-import-plain", "gondar-bench-search",
                             "gondar-bench-import-loose", "gondar-bench-import-zip"})
        fs::remove_all(fs::temp_directory_path() / name);
    return 0;
}
