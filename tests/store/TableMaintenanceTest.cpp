/*
 * Runs deletion, JSON backup and restore against a products table of four known rows, which the
 * fixture's constructor inserts and then shows in the listing. A backup takes the rows the listing
 * shows at that moment, so a status filter or a direct SQL change decides what reaches the file. A
 * restore reads that same file and either replaces the table's rows or appends to them. Results
 * are checked twice, by SQL for what is stored and through the listing for what the user would
 * see. The failure tests check that a refused operation keeps the old rows or the old file.
 */
#include "support/FileBytes.h"
#include "store/maintenance/TableMaintenance.h"
#include "FileSizeLimit.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "TestData.h"
#include "store/db/Dialect.h"
#include "store/maintenance/BackupJson.h"
#include "store/search/ProductSearch.h"

#include <fstream>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;

using gondar::testing::fileBytes;

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call reads it. Binary mode keeps the bytes of the text as given.
void writeAll(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class TableMaintenance : public StoreFixture {
protected:
    // The rows go in before openAll, so the listing starts with all four. D4's note "0123" differs
    // from "123" only as text, which shows up a numeric comparison; B2's apostrophe would break a
    // value pasted into SQL.
    TableMaintenance() : maintenance(workspace, store, listing), search(workspace, store, listing) {
        insertRows({{"A1", "ARROZ", 2, "123", 1.5},
                    {"B2", "FEIJAO D'AGUA", 3, "124", 2.25},
                    {"C3", "SAL", 4, "123", 0.1},
                    {"D4", "FEIJAO", 5, "0123", 3}});
        openAll();
    }
    // Reads the table by SQL, so the result does not depend on the listing being open or filtered.
    // Ordering by ID gives the order of insertion.
    std::vector<std::string> storedCodes() {
        std::vector<std::string> codes;
        for (const auto& row : store.select("SELECT pCOD FROM produtos ORDER BY ID"))
            codes.push_back(row.at(0).text());
        return codes;
    }
    // The count returned is of the rows left, not of those deleted: removing C3 alone from the
    // four rows gives 3.
    int deleteWhere(const std::string& column, const std::string& value) {
        return maintenance.deleteRows(column, value);
    }
    // Returns how many rows were inserted. The steps pile up in the fixture's one recorder.
    int restore(store::RestoreMode mode) { return maintenance.restore(mode, progress); }
    using Codes = std::vector<std::string>;

    store::TableMaintenance maintenance;
    store::ProductSearch search;
    RecordingProgress progress;
};

} // namespace

TEST_P(TableMaintenance, DeletingEverythingResetsTheSequence) {
    // A blank column name selects the whole table, and the value then plays no part.
    EXPECT_EQ(deleteWhere("  ", "ignored"), 0);
    EXPECT_EQ(storedCodes(), Codes{});
    EXPECT_TRUE(listing.isOpen());
    EXPECT_EQ(listing.rowCount(), 0);
    insertRows({{"N", "NOVO", 1, "9", 1}});
    // ID 1 shows the reset; a sequence that ran on from the four deleted rows would give 5.
    EXPECT_EQ(store.select("SELECT ID FROM produtos").at(0).at(0), store::Value(1));
}

TEST_P(TableMaintenance, DeletingByOneColumnValue) {
    const struct {
        const char* column;
        const char* value;
        Codes kept;
    } cases[] = {
        {"pNF", "123", {"B2", "D4"}},                        // text against text: "0123" stays
        {"pDescricao", "FEIJAO D'AGUA", {"A1", "C3", "D4"}}, // the apostrophe is plain data
        {" pcod ", "C3", {"A1", "B2", "D4"}},                // the column is matched as the search matches it
        {"pQTD", "4", {"A1", "B2", "D4"}}, // a text value against a numeric column compares as a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // This direct delete bypasses the maintenance object and leaves the sequence alone, so the
        // rows get new IDs in each round. That is why the cases compare codes.
        store.execute("DELETE FROM produtos");
        insertRows({{"A1", "ARROZ", 2, "123", 1.5},
                    {"B2", "FEIJAO D'AGUA", 3, "124", 2.25},
                    {"C3", "SAL", 4, "123", 0.1},
                    {"D4", "FEIJAO", 5, "0123", 3}});
        // For pNF = "123", A1 and C3 go and B2 and D4 stay, so the call returns 2.
        EXPECT_EQ(deleteWhere(c.column, c.value), static_cast<int>(c.kept.size()));
        EXPECT_EQ(storedCodes(), c.kept);
        EXPECT_EQ(listing.rowCount(), static_cast<int>(c.kept.size()));
    }
    insertRows({{"E5", "OVO", 1, "1", 1}});
    // The fixture used IDs 1 to 4 and the four cases 5 to 20, so a sequence that runs on is far
    // past 4 here.
    EXPECT_GT(store.select("SELECT ID FROM produtos WHERE pCOD = 'E5'").at(0).at(0).integer(), 4); // no reset
}

TEST_P(TableMaintenance, AnUnknownColumnDeletesNothingAndTheListingIsReopened) {
    // Closed first, so that finding it open after the exception shows the failing call itself
    // opened it.
    listing.close();
    for (const char* column : {"pNF = pNF OR 1", "produtos", "pNF; DROP TABLE produtos"}) {
        // Pasted into a WHERE clause, the first text would match every row with a note and the
        // third would drop the table. The second is a real name, but of the table and not of a
        // column.
        EXPECT_THROW(maintenance.deleteRows(column, "123"), std::runtime_error) << column;
        EXPECT_TRUE(listing.isOpen());
        EXPECT_EQ(listing.rowCount(), 4);
    }
}

// A small table with every kind of value: NULLs, a text needing escapes, a Boolean, currency and an integer.
TEST_P(TableMaintenance, TheBackupOfASmallTableMatchesTheGoldenFileByteForByte) {
    store.emptyTable();
    // The literal is split before "fim" because a hex escape takes as many hex digits as follow:
    // "\x01fim" would read the f as part of the number.
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pEAN, pQTD, pUND, pNF, pVunitario, pVtotal, pQTDConf, "
                  "pConferido, pMapa, nInfCpl) VALUES ('7891/A', 'CAF\xC3\x89 \"EXTRA\" \\ 1kg', '7891000100103', "
                  "2.5, 'UN', '123', 10.99, 27.475, 2.5, True, '42', 'linha 1\r\nlinha\t2\x01"
                  "fim')");
    // The columns not named here stay NULL, while the price of 0 is a real value; the golden file
    // fixes how the two differ.
    store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario) VALUES ('X', 'SAL', 3, '9', 0)");
    // The rows came in by direct SQL, so the listing has to be opened again before the backup can
    // take them.
    openAll();
    EXPECT_EQ(maintenance.backup(), 2);
    EXPECT_EQ(fileBytes(maintenance.backupFile()), fileBytes(fixturesDir() / "store" / "bak_small.json"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "bak.json.tmp"));
}

TEST_P(TableMaintenance, AFailedBackupLeavesThePreviousFileWholeAndSaysNothing) {
    writeAll(maintenance.backupFile(), "previous");
    {
        // The inner block ends the limit before the file is read back.
        FileSizeLimit full(8); // the backup cannot be written whole
        EXPECT_THROW(maintenance.backup(), std::runtime_error);
    }
    EXPECT_EQ(fileBytes(maintenance.backupFile()), "previous");
}

TEST_P(TableMaintenance, ABackupUnderAStatusFilterRestoredWithNoKeepsOnlyTheListedRows) {
    // Fills the conference columns of the two rows to be backed up, so that the check after the
    // restore can tell emptied columns from ones that were empty before.
    store.execute("UPDATE produtos SET pConferido = True, pQTDConf = pQTD, pMapa = 'M' WHERE pCOD IN ('B2', 'D4')");
    store.execute("UPDATE produtos SET pEAN = '789' WHERE pCOD = 'D4'");
    search.filter(store::StatusFilter::Conferidos);
    maintenance.backup();
    const std::string json = fileBytes(maintenance.backupFile());
    EXPECT_EQ(json.find("\"A1\""), std::string::npos);
    EXPECT_EQ(json.find("\"pEAN\":\"789\""), json.rfind("\"pEAN\":")); // B2's NULL pEAN is left out

    // Replace empties the table first, so A1 and C3, which the filter kept out of the file, are
    // gone for good.
    EXPECT_EQ(restore(store::RestoreMode::Replace), 2);
    EXPECT_EQ(storedCodes(), (Codes{"B2", "D4"}));
    const auto rows = store.select("SELECT ID, pEAN, pQTD, pVunitario, pNF, pQTDConf, pConferido, pMapa "
                                   "FROM produtos ORDER BY ID");
    EXPECT_EQ(rows.at(0).at(0), store::Value(1)); // the sequence was reset
    EXPECT_TRUE(rows.at(0).at(1).isNull());
    EXPECT_EQ(rows.at(1).at(1), store::Value("789"));
    EXPECT_EQ(rows.at(0).at(2), store::Value(3.0));
    EXPECT_EQ(rows.at(0).at(3), store::Value(2.25));
    EXPECT_EQ(rows.at(0).at(4), store::Value("124"));
    // Both rows were checked when backed up, yet they come back unchecked, with no counted
    // quantity and no map.
    for (const auto& row : rows) {
        EXPECT_TRUE(row.at(5).isNull());
        EXPECT_EQ(row.at(6), store::Value(0));
        EXPECT_TRUE(row.at(7).isNull());
    }
    // Under the earlier filter the listing would show none, as the restored rows are unchecked; 2
    // means the filter was dropped.
    EXPECT_EQ(listing.rowCount(), 2);
    EXPECT_EQ(progress.steps, (std::vector<std::string>{"1 inseridos...", "2 inseridos..."}));
}

TEST_P(TableMaintenance, RestoringWithYesAppendsWithNewIdsAndEmptyConferenceColumns) {
    // Taken before the update, so the file knows nothing of A1's NCM, and its restored copy has
    // none.
    maintenance.backup();
    store.execute("UPDATE produtos SET pConferido = True, pQTDConf = 9, pNCM = '1006' WHERE pCOD = 'A1'");
    // Counts the four rows inserted, not the eight now stored.
    EXPECT_EQ(restore(store::RestoreMode::Keep), 4);
    EXPECT_EQ(storedCodes(), (Codes{"A1", "B2", "C3", "D4", "A1", "B2", "C3", "D4"}));
    const auto restored =
        store.select("SELECT ID, pQTDConf, pConferido, pNCM FROM produtos WHERE pCOD = 'A1' ORDER BY ID");
    // Index 1 is the restored copy, as it has the higher ID: 5, the next after the original four.
    EXPECT_EQ(restored.at(1).at(0), store::Value(5));
    EXPECT_TRUE(restored.at(1).at(1).isNull());
    EXPECT_EQ(restored.at(1).at(2), store::Value(0));
    EXPECT_TRUE(restored.at(1).at(3).isNull());
    EXPECT_EQ(listing.rowCount(), 8); // the whole table again
}

TEST_P(TableMaintenance, AnEmptyListingBacksUpAnEmptyRowListAndRestoresNothing) {
    search.filter(store::StatusFilter::Conferidos);
    // Nothing has been checked yet, so the filter matches no row; were any listed, the lines below
    // would test an ordinary backup.
    ASSERT_EQ(listing.rowCount(), 0);
    maintenance.backup();
    EXPECT_NE(fileBytes(maintenance.backupFile()).find("\"RowList\":[]"), std::string::npos);
    EXPECT_EQ(restore(store::RestoreMode::Keep), 0);
    EXPECT_EQ(storedCodes().size(), 4u);
    EXPECT_TRUE(progress.steps.empty());
}

TEST_P(TableMaintenance, ARestoreReadsAnyWhitespaceAndChangedRows) {
    // The first row has no RowState and only an Original, with an escaped slash in its code. The
    // second is marked Modified and holds both an old and a current version.
    writeAll(maintenance.backupFile(),
             "{ \"FDBS\" : { \"Version\" : 15 , \"Manager\" : {\n\t\"TableList\" : [ { \"class\" : \"Table\",\r\n"
             "\"RowList\" : [ { \"RowID\" : 0 , \"Original\" : { \"pCOD\" : \"N\\/1\" , \"pQTD\" : 2 ,"
             " \"pConferido\" : true } } ,\n {\"RowState\":\"Modified\",\"Original\":{\"pCOD\":\"OLD\"},"
             "\"Current\":{\"pCOD\":\"NEW\",\"pDescricao\":\"" +
                 std::string(70, 'x') + "\"}} ] } ] } } }");
    restore(store::RestoreMode::Replace);
    // "N\/1" is read as "N/1", and the Current version wins over the Original, so OLD is not
    // stored.
    EXPECT_EQ(storedCodes(), (Codes{"N/1", "NEW"}));
    EXPECT_EQ(store.select("SELECT pDescricao FROM produtos WHERE pCOD = 'NEW'").at(0).at(0),
              store::Value(std::string(60, 'x'))); // cut to the declared length
}

TEST_P(TableMaintenance, AMissingOrUnreadableBackupCostsNoRows) {
    // No file, JSON cut short, and whole JSON without a table list. The cast is needed because a
    // braced list must deduce one element type, and a bare nullptr has its own.
    for (const char* content : {static_cast<const char*>(nullptr), "{\"FDBS\":", "{\"FDBS\":{\"Version\":15}}"}) {
        std::filesystem::remove(maintenance.backupFile());
        if (content) writeAll(maintenance.backupFile(), content);
        listing.close();
        // Replace would delete the rows, so the file has to prove readable before the table is
        // touched.
        EXPECT_THROW(restore(store::RestoreMode::Replace), std::runtime_error);
        EXPECT_EQ(storedCodes().size(), 4u);
        EXPECT_TRUE(listing.isOpen());
    }
}

GONDAR_ON_BOTH_ENGINES(TableMaintenance);
