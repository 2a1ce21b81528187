// Two stations on one shared store: what each counts reaches the table whole, and each sees the other's counts.
#include "RecordingProgress.h"
#include "TempWorkspace.h"
#include "TestServer.h"
#include "store/conference/Conference.h"
#include "store/conference/ScanCounting.h"
#include "store/db/DatabaseError.h"
#include "store/listing/ProductListing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace gondar;
using namespace gondar::testing;
using Outcome = store::ScanCounting::Outcome;

namespace {

// Row A's EAN-13. Its last digit is a valid check digit: the weighted sum of the others is 135,
// and 5 brings it to 140.
constexpr const char* kScanCode = "7891234567895";
// Row B's EAN-8, also with a valid check digit: the weighted sum is 86, and 4 brings it to 90.
constexpr const char* kOtherScanCode = "96385074";

// One counting station: its own connection, listing, conference and scanner on the shared schema.
struct Station {
    // Scanning is started here, so a station can scan as soon as it is built.
    explicit Station(const std::string& connection)
        : store(store::ProductStore::Server{connection}),
          listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))),
          conference(store, listing) {
        scanning.start();
    }
    // Waits up to two seconds for the other station's notice and reloads what it names.
    bool hearsWithin(std::chrono::milliseconds limit) {
        // The steady clock keeps the wait right if the system time is changed meanwhile. A limit
        // of zero returns false without asking the store.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < limit) {
            const auto ids = store.changedRows();
            if (!ids.empty()) {
                // Reloaded before returning, so after a true result the caller can check the
                // listing at once.
                listing.reloadRows(ids);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    store::ScanCounting::Outcome scan(std::string_view code) { return scanning.scan(code, progress); }

    // Declaration order matters: the listing is built on the store, and the conference and the
    // scanner on both. Destruction runs the other way, so the store outlives its users.
    store::ProductStore store;
    RecordingProgress progress;
    store::ProductListing listing;
    store::Conference conference;
    store::ScanCounting scanning{store, listing};
};

class TwoStations : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp and the test body does not run, so the null stations are not
        // used.
        if (!server) GTEST_SKIP() << kNoTestServer;
        // The schema has to exist before the stations, which connect through the string it gives.
        schema = std::make_unique<TestSchema>(*server);
        first = std::make_unique<Station>(schema->connection());
        second = std::make_unique<Station>(schema->connection());
        // The expected quantity of 1000 is well above the 300 scans of the largest test. The
        // counted quantity is left unset.
        first->store.execute("INSERT INTO produtos (pCOD, pEAN, pQTD, pNF) VALUES ('A', ?, 1000, '1'), "
                             "('B', ?, 1000, '1')",
                             {kScanCode, kOtherScanCode});
        first->listing.open("SELECT * FROM produtos");
        second->listing.open("SELECT * FROM produtos");
    }
    // Reads the table over the first station's connection, so it shows what was stored and not
    // what a listing holds. An unknown code throws at the first at(0).
    store::Value stored(const std::string& code) {
        return first->store.select("SELECT pQTDConf FROM produtos WHERE pCOD = ?", {code}).at(0).at(0);
    }

    // Members are destroyed in reverse order, so both stations close before the schema goes.
    std::optional<std::string> server = testServer();
    std::unique_ptr<TestSchema> schema;
    std::unique_ptr<Station> first, second;
};

} // namespace

TEST_F(TwoStations, SimultaneousScansOfOneItemAllCount) {
    constexpr int kScans = 150;
    // Were a scan to read the count and write back one more, two stations reading 5 would both
    // write 6 and lose a scan.
    auto scanMany = [](Station& station) {
        for (int i = 0; i < kScans; ++i)
            EXPECT_EQ(station.scan(kScanCode), Outcome::Counted);
    };
    // A thread copies its arguments; std::ref passes the station itself.
    std::thread other(scanMany, std::ref(*second));
    scanMany(*first);
    other.join();
    // Two stations with 150 scans each give 300.
    EXPECT_EQ(stored("A"), store::Value(2.0 * kScans));
}

TEST_F(TwoStations, AScanOnOneReachesTheOthersListingKeepingItsRowAndEdit) {
    // The second station edits row B while the first counts row A, so the reload touches a row
    // other than the one being edited.
    second->listing.moveTo(1);
    second->listing.setFieldText("pDescricao", "EM EDIÇÃO");
    EXPECT_EQ(first->scan(kScanCode), Outcome::Counted);
    // Asserted, because the checks below mean nothing unless the reload took place.
    ASSERT_TRUE(second->hearsWithin(std::chrono::seconds(1)));
    EXPECT_EQ(second->listing.displayText(0, second->listing.findColumn("pQTDConf")), "1");
    EXPECT_EQ(second->listing.currentRow(), 1);
    EXPECT_TRUE(second->listing.isEditing());
    EXPECT_EQ(second->listing.fieldText("pDescricao"), "EM EDIÇÃO");

    EXPECT_EQ(first->scan(kOtherScanCode), Outcome::Counted); // the row being edited there is left alone
    ASSERT_TRUE(second->hearsWithin(std::chrono::seconds(1)));
    EXPECT_EQ(second->listing.fieldText("pDescricao"), "EM EDIÇÃO");
    second->listing.post();
    // The second station's copy of B was loaded before the scan; writing the whole row back would
    // have wiped the count of 1.
    EXPECT_EQ(stored("B"), store::Value(1.0)); // saving the description kept the other's count
}

TEST_F(TwoStations, RowsAddedOnOneWhileTheOtherEditsAreAllKept) {
    second->listing.moveTo(0);
    // The edit of A stays open while the other station adds its rows, and is saved only after
    // them.
    second->listing.setFieldText("pQTDConf", "7");
    for (int i = 0; i < 20; ++i) {
        first->listing.append();
        first->listing.setValue("pCOD", std::string("N").append(std::to_string(i)));
        first->listing.post();
    }
    second->listing.post();
    second->listing.open("SELECT * FROM produtos");
    // The two rows of SetUp and the 20 added, read afresh from the table.
    EXPECT_EQ(second->listing.rowCount(), 22);
    EXPECT_EQ(stored("A"), store::Value(7.0));
}

TEST_F(TwoStations, ALostConnectionMidImportKeepsTheRowsBeforeAndTheStationGoesOn) {
    // Asked over the first station's own connection, so the number names the server process that
    // serves it.
    const store::Value backend = first->store.select("SELECT pg_backend_pid()").at(0).at(0);
    std::string failure;
    int saved = 0;
    for (int i = 0; i < 20 && failure.empty(); ++i) {
        // By now N0 to N9 are stored. The second station ends the process, since its own
        // connection has to survive.
        if (i == 10) second->store.execute("SELECT pg_terminate_backend(?)", {backend}); // the server drops it
        try {
            first->listing.append();
            first->listing.setValue("pCOD", std::string("N").append(std::to_string(i)));
            first->listing.post();
            // Reached only when none of the three calls above threw, so a row that failed is not
            // counted.
            ++saved;
        } catch (const store::DatabaseError& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(saved, 10);
    EXPECT_TRUE(failure.starts_with("A conexão com o banco de dados compartilhado caiu")) << failure;
    first->listing.open("SELECT * FROM produtos"); // the next use connects again
    // Two rows from SetUp and the ten saved; the row that met the lost connection is not among
    // them.
    EXPECT_EQ(first->listing.rowCount(), 12);
    EXPECT_EQ(first->scan(kScanCode), Outcome::Counted);
    EXPECT_EQ(stored("A"), store::Value(1.0));
}

TEST_F(TwoStations, TakingBackAScanKeepsTheOtherStationsScans) {
    EXPECT_EQ(first->scan(kScanCode), Outcome::Counted);
    EXPECT_EQ(second->scan(kScanCode), Outcome::Counted);
    EXPECT_EQ(second->scan(kScanCode), Outcome::Counted);
    EXPECT_TRUE(first->scanning.undo());
    // Three scans less one. Putting back the value from before the first station's scan would have
    // lost the other's two.
    EXPECT_EQ(stored("A"), store::Value(2.0));
    // The first station was not told of the other's scans by a poll, so the 2 shows that undo
    // brought its listing up to date.
    EXPECT_EQ(first->listing.displayText(0, first->listing.findColumn("pQTDConf")), "2");
}
