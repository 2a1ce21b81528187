// Counting by scanner against confirming the same number of counts by hand, in the same run, on one listing of a
// large table: each scan finds its row by EAN, adds one and saves it as a confirmed count does, so it should cost
// about one synced save. A GS1 logistic label (GTIN of the items inside, their count, lot and expiry checked against
// the invoice's lots) is read, checked and counted in the same one save. Arguments: rows (default 100,000) and
// scans (default 2,000; each is one synced commit, so `scan_bench 100000 10000` takes minutes).
#include "BenchClock.h"
#include "BenchWorkspace.h"
#include "store/ProductStore.h"
#include "store/conference/Conference.h"
#include "store/conference/ScanCounting.h"
#include "store/import/ItemUnits.h"
#include "store/listing/ProductListing.h"
#include "store/progress/Progress.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace gondar;

namespace {

// A GTIN-13 for each row: 789 and the row number, then its check digit.
std::string gtinOf(int row) {
    std::string body = "789" + std::string(9 - std::to_string(row).size(), '0') + std::to_string(row);
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i)
        sum += (body[body.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return body + static_cast<char>('0' + (10 - sum % 10) % 10);
}

void fillWithCodes(store::ProductStore& store, int rows) {
    store.execute("BEGIN");
    for (int i = 0; i < rows; ++i)
        store.execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF) VALUES (?, ?, ?, 2, 'UN', '1')",
                      {std::to_string(i), "PRODUTO " + std::to_string(i), gtinOf(i)});
    store.execute("COMMIT");
}

// A label as a scanner types it: symbology identifier, (02) with its count (37), lot (10) and expiry (17), the
// variable fields closed by the group separator.
std::string labelOf(int row) {
    std::string label = "]C1020";
    label.append(gtinOf(row)).append("372\x1d" "10L").append(std::to_string(row)).append("\x1d" "17281231");
    return label;
}

// The invoice's lot of each labelled row, so that every label is checked and matches.
void addLots(store::ProductStore& store, int first, int count) {
    store::ItemUnits(store).ensureTables();
    store.execute("BEGIN");
    for (int i = first; i < first + count; ++i)
        store.execute("INSERT INTO produtos_lotes (ID, nLote, dVal) VALUES (?, ?, '2028-12-31')",
                      {i + 1, std::string("L").append(std::to_string(i))});
    store.execute("COMMIT");
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int scans = argc > 2 ? std::atoi(argv[2]) : 2000;
    const auto folder = bench::freshWorkspace("gondar-bench-scan");
    store::ProductStore store([&] { return folder / "xml.db"; });
    fillWithCodes(store, rows);
    const int labelled = rows / 2; // rows the plain scans and the confirmations leave alone
    addLots(store, labelled, scans);
    store::ProductListing listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    store::Conference conference(store, listing);
    store::ScanCounting scanning(store, listing);
    store::NoProgress quiet;
    // As the window does after every save: the balance of the current row.
    listing.hooks.afterPost = [&] { static_cast<void>(conference.balance()); };
    listing.open("SELECT * FROM produtos");

    const double confirmed = bench::bestSeconds(1, [&] {
        for (int i = 0; i < scans; ++i) {
            listing.moveTo(i);
            listing.setFieldText("pQTDConf", "1");
            conference.confirmCount("1");
        }
    });
    scanning.start();
    const double scanned = bench::bestSeconds(1, [&] {
        for (int i = 0; i < scans; ++i)
            scanning.scan(gtinOf(rows - 1 - i), quiet);
    });
    const double labels = bench::bestSeconds(1, [&] {
        for (int i = 0; i < scans; ++i)
            if (scanning.scan(labelOf(labelled + i), quiet) != store::ScanCounting::Outcome::Counted) std::abort();
    });
    std::printf("rows: %d, scans: %d\n", rows, scans);
    bench::printRatio("scan: find the row by EAN, add one, save", scanned, confirmed, "confirm");
    bench::printRatio("GS1 label: read, check the lot, count, save", labels, confirmed, "confirm");
    std::printf("per scan: %.2f ms, per label: %.2f ms, per confirmed count: %.2f ms\n", scanned / scans * 1e3,
                labels / scans * 1e3, confirmed / scans * 1e3);
    std::filesystem::remove_all(folder);
    return 0;
}
