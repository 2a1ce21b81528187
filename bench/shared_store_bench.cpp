// The shared store on a PostgreSQL server on this machine (GONDAR_TEST_PG; scripts/bench.sh starts one), against
// what it cannot avoid, measured in the same run:
//  - importing 1,000 staged files against the reader alone plus plain libpq prepared inserts, one commit each;
//  - the search per keystroke on a 100,000-row table against the same SELECT run and fetched with plain libpq;
//  - how long a scan on one station takes to reach another station's listing (median and worst of 100).
#include "BenchClock.h"
#include "ImportBenchSupport.h"
#include "nfe/model/NotasFiscais.h"
#include "store/ProductStore.h"
#include "store/conference/ScanCounting.h"
#include "store/db/Dialect.h"
#include "store/import/ProductImport.h"
#include "store/listing/ProductListing.h"
#include "store/progress/Progress.h"
#include "store/search/ProductSearch.h"
#include "store/staging/StagingFiles.h"
#include "store/workspace/Workspace.h"
#include "tests/support/TestServer.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

using namespace gondar;
namespace fs = std::filesystem;

namespace {

// Sorting first makes the staged set independent of the order in which the samples were found.
void stageCopies(const fs::path& staging, int count) {
    auto samples = bench::importableSamples();
    std::sort(samples.begin(), samples.end());
    bench::stageDistinctCopies(samples, staging, count);
}

// The caller owns the returned connection and must close it with PQfinish.
PGconn* plainConnection(const std::string& connection) {
    PGconn* conn = PQconnectdb(connection.c_str());
    // The setting lasts for the session, so a commit on this connection returns without waiting
    // for its log to reach the disk. PQclear frees the result that PQexec allocates even for a
    // command without rows.
    PQclear(PQexec(conn, "SET synchronous_commit TO off")); // as the import's own bulk run
    return conn;
}

// Gives the reference time for benchImport: every staged file is read and each of its items goes
// through one prepared insert. No BEGIN is sent, so each insert commits by itself. Connecting and
// preparing stay outside the timed part, and the table must already exist for the prepare to work.
double readerPlusPlainInserts(const std::string& connection, const fs::path& staging) {
    PGconn* conn = plainConnection(connection);
    PQclear(PQprepare(conn, "insert",
                      "INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pNF, pVunitario, pVtotal, pUND, pCFOP, "
                      "pNCM, pMapa) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, '')",
                      0, nullptr));
    const double seconds = bench::bestSeconds(1, [&] {
        // One object serves all files and is cleared before each load, so that Items(0) is the
        // document of the current file.
        nfe::TNotasFiscais documents;
        for (const auto& file : store::listStagedXmls(staging)) {
            documents.Clear();
            documents.LoadFromFile(file.string());
            const auto& document = documents.Items(0).NFe;
            for (int i = 0; i < document.det.Count(); ++i) {
                const auto& prod = document.det.Items(i).prod;
                // The order must follow $1 to $10 of the prepared statement. This array owns the
                // text that the pointers in values refer to, so it has to outlive the
                // PQexecPrepared call.
                const std::string texts[] = {prod.cProd,
                                             prod.xProd,
                                             prod.cEAN,
                                             std::to_string(prod.qCom.toDouble()),
                                             std::to_string(document.ide.nNF),
                                             std::to_string(prod.vUnCom),
                                             std::to_string(prod.vProd.toDouble()),
                                             prod.uCom,
                                             prod.CFOP,
                                             prod.NCM};
                const char* values[10];
                for (int v = 0; v < 10; ++v)
                    values[v] = texts[v].c_str();
                // Null lengths and formats tell libpq that all ten parameters are null-terminated
                // text.
                PQclear(PQexecPrepared(conn, "insert", 10, values, nullptr, nullptr, 0));
            }
        }
    });
    PQfinish(conn);
    return seconds;
}

void benchImport(const std::string& server) {
    // Two schemas keep the runs apart, so the plain inserts don't land in a table the import has
    // already filled. Being declared first, they are destroyed last, after the store that connects
    // to one of them.
    testing::TestSchema ours(server), reference(server);
    const auto folder = bench::freshImportWorkspace("gondar-bench-shared-import");
    stageCopies(folder / "xmls", 1000);
    store::Workspace space(folder);
    store::ProductStore store(store::ProductStore::Server{ours.connection()});
    store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
    nfe::TNotasFiscais documents;
    store::ProductImport import(space, store, listing, documents);
    // The plain run below reads the same folder afterwards, so the import has to leave the staged
    // files in place for the two times to cover the same work.
    const double imported = bench::bestSeconds(1, [&] { bench::keepRowsImport(import); });
    // This temporary store is opened only for its effect on the reference schema: the plain
    // connection creates no table itself.
    store::ProductStore(store::ProductStore::Server{reference.connection()}).connection(); // the same table
    const double plain = readerPlusPlainInserts(reference.connection(), folder / "xmls");
    bench::printRatio("import of 1,000 staged files (PostgreSQL)", imported, plain, "reader+plain");
    fs::remove_all(folder);
}

// Runs the query and copies every cell into strings, so that the reference also pays for fetching
// the rows. Each $ counts as one parameter and all get the same pattern: a LIKE $1 OR b LIKE $2
// binds it twice. The SQL must therefore number each placeholder once and hold no other $.
std::size_t plainFetchAll(PGconn* conn, const std::string& sql, const std::string& pattern) {
    const int count = static_cast<int>(std::count(sql.begin(), sql.end(), '$'));
    std::vector<const char*> values(static_cast<std::size_t>(count), pattern.c_str());
    PGresult* result = PQexecParams(conn, sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < PQntuples(result); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < PQnfields(result); ++c)
            row.emplace_back(PQgetvalue(result, r, c));
        rows.push_back(std::move(row));
    }
    // PQgetvalue points into the result, so the cells had to be copied before this call.
    PQclear(result);
    return rows.size();
}

// Types the word one letter at a time, F, FA, FAR up to FARINHA, and adds up the best of three
// runs for each prefix on both sides. Dividing the sums by the seven prefixes gives the mean time
// per keystroke.
void benchSearch(const std::string& server) {
    testing::TestSchema schema(server);
    const auto folder = bench::freshImportWorkspace("gondar-bench-shared-search");
    store::Workspace space(folder);
    store::ProductStore store(store::ProductStore::Server{schema.connection()});
    bench::fillSearchTable(store);
    store::ProductListing listing(store, store::NumberFormat(QLocale::system()));
    store::ProductSearch search(space, store, listing);
    PGconn* conn = PQconnectdb(schema.connection().c_str());
    const store::Dialect& dialect = store::postgresDialect();
    double ours = 0, plain = 0;
    const std::string word = "FARINHA";
    for (std::size_t length = 1; length <= word.size(); ++length) {
        const std::string typed = word.substr(0, length);
        ours += bench::bestSeconds(3, [&] { search.search({typed, "", ""}); });
        // The statement is built before the timed lambda, so the plain side is charged only for
        // running and fetching it.
        const std::string sql = dialect.parameters(
            dialect.inIdentityOrder(store::buildSearch(typed, "", "", listing.format(), dialect).sql, "ID"));
        plain += bench::bestSeconds(3, [&] { plainFetchAll(conn, sql, "%" + typed + "%"); });
    }
    PQfinish(conn);
    bench::printRatio("search per keystroke, 100,000 rows (PostgreSQL)", ours / static_cast<double>(word.size()),
                      plain / static_cast<double>(word.size()), "plain");
    fs::remove_all(folder);
}

// Two stores on one schema stand for two stations: the first scans, the second polls for changed
// rows and reloads them into its own listing. Each sample runs from before the scan until that
// reload is done, so it includes the saving of the count.
void benchLatency(const std::string& server) {
    testing::TestSchema schema(server);
    store::ProductStore first(store::ProductStore::Server{schema.connection()});
    store::ProductStore second(store::ProductStore::Server{schema.connection()});
    // Inserted before either listing opens, so both hold the row that is scanned.
    first.execute("INSERT INTO produtos (pCOD, pEAN, pQTD, pNF) VALUES ('A', '7891234567895', 1000, '1')");
    store::ProductListing listing(first, store::NumberFormat(QLocale::system()));
    store::ProductListing other(second, store::NumberFormat(QLocale::system()));
    store::ScanCounting scanning(first, listing);
    store::NoProgress quiet;
    listing.open("SELECT * FROM produtos");
    other.open("SELECT * FROM produtos");
    scanning.start();
    std::vector<double> seconds;
    for (int i = 0; i < 100; ++i) {
        const auto start = std::chrono::steady_clock::now();
        scanning.scan("7891234567895", quiet);
        for (;;) {
            const auto ids = second.changedRows();
            if (!ids.empty()) {
                other.reloadRows(ids);
                break;
            }
            // The pause keeps the polling from flooding the server, and adds at least 0.2 ms to a
            // sample each time no change is found.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    // With 100 sorted samples the median printed is the one at index 50, the upper of the two
    // middle values.
    std::printf("%-48s median %7.3f ms  worst %7.3f ms  (limit 1000 ms)\n", "a scan reaching another station",
                seconds[seconds.size() / 2] * 1e3, seconds.back() * 1e3);
}

} // namespace

int main() {
    const auto server = testing::testServer();
    if (!server) {
        // Without a server there is nothing to measure, so the program says so and still exits
        // with success.
        std::printf("%s\n", testing::kNoTestServer);
        return 0;
    }
    benchImport(*server);
    benchSearch(*server);
    benchLatency(*server);
}
