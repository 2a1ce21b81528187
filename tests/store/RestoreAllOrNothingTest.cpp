// "RESTAURAR BACKUP" stores the whole backup or nothing: a refused value, a failing row or a killed process leave
// the table, and where its numbering goes on, exactly as they were.
#include "support/FileBytes.h"
#include "RecordingProgress.h"
#include "StoreFixture.h"
#include "store/maintenance/TableMaintenance.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace gondar;
using namespace gondar::testing;

using gondar::testing::fileBytes;

namespace {

using Table = std::vector<std::vector<store::Value>>;

// The values object of the n-th generated row (from 1).
std::string rowValues(int n) {
    const std::string number = std::to_string(n);
    return "\"pCOD\":\"R" + number + "\",\"pDescricao\":\"ITEM " + number + " COM UM NOME DE TAMANHO COMUM\"," +
           "\"pEAN\":\"7890000" + number + "\",\"pQTD\":" + number + ",\"pNF\":\"77\",\"pVunitario\":1.25," +
           "\"pVtotal\":" + number + ".5,\"pUND\":\"UN\"";
}

// A bak.json whose rows have these values objects.
std::string backupText(const std::vector<std::string>& rows) {
    std::string text = "\xEF\xBB\xBF{\"FDBS\":{\"Version\":15,\"Manager\":{\"TableList\":[{\"class\":\"Table\","
                       "\"Name\":\"produtos\",\"RowList\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? ",{\"RowID\":" : "{\"RowID\":") + std::to_string(i) + ",\"Original\":{" + rows[i] + "}}";
    return text + "]}],\"RelationList\":[]}}}";
}

std::vector<std::string> generatedRows(int count) {
    std::vector<std::string> rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back(rowValues(n));
    return rows;
}

// Progress that stops the restore for good once `rows` rows are stored, after telling the test through `signal`.
class StoppingProgress : public store::Progress {
public:
    StoppingProgress(int rows, int signal) : stopAt_(std::to_string(rows) + " inseridos..."), signal_(signal) {}
    void log(std::string_view) override {}
    bool stopRequested() override { return false; }
    void step(std::string_view caption) override {
        if (caption != stopAt_) return;
        const char stored = 'x';
        if (::write(signal_, &stored, 1) != 1) ::_exit(3);
        for (;;)
            ::pause();
    }

private:
    std::string stopAt_;
    int signal_;
};

class RestoreAllOrNothing : public StoreFixture {
protected:
    RestoreAllOrNothing() : maintenance(workspace, store, listing) {
        insertRows({{"A1", "ARROZ", 2, "123", 1.5},
                    {"B2", "FEIJAO", 3, "124", 2.25},
                    {"C3", "SAL", 4, "123", 0.1},
                    {"D4", "OLEO", 5, "0123", 3}});
        store.execute("UPDATE produtos SET pConferido = True, pQTDConf = 3, pMapa = 'M1' WHERE pCOD = 'B2'");
        openAll();
    }

    Table table() { return store.select("SELECT * FROM produtos ORDER BY ID"); }

    void writeBackup(const std::string& text) { std::ofstream(maintenance.backupFile(), std::ios::binary) << text; }

    // The identity the next stored row gets (the row stays).
    std::int64_t nextId() {
        insertRows({{"N", "NOVO", 1, "9", 1}});
        return store.select("SELECT MAX(ID) FROM produtos").at(0).at(0).integer();
    }

    // Runs a restore that must fail and gives its message; the listing shows the table again, nothing is said.
    std::string failedRestore(store::RestoreMode mode) {
        try {
            maintenance.restore(mode, progress);
        } catch (const std::exception& error) {
            EXPECT_TRUE(listing.isOpen());
            EXPECT_EQ(listing.rowCount(), 4);
            return error.what();
        }
        ADD_FAILURE() << "the restore succeeded";
        return "";
    }

    store::TableMaintenance maintenance;
    RecordingProgress progress;
};

} // namespace

// Row 5 of 7 holds a value its column cannot take; the engines differ in what they would store (the file keeps a
// text in a number column, a server refuses it), so the restore itself refuses it, before anything changes.
TEST_P(RestoreAllOrNothing, AValueThatDoesNotFitItsColumnRefusesTheWholeRestore) {
    const Table before = table();
    const struct {
        const char* member;
        const char* message;
    } cases[] = {
        {"\"pQTD\":\"abc\"", "a linha 5 traz na coluna pQTD um texto onde se espera um número"},
        {"\"pVunitario\":\"1,25\"", "a linha 5 traz na coluna pVunitario um texto onde se espera um número"},
        {"\"pVtotal\":true", "a linha 5 traz na coluna pVtotal um valor lógico onde se espera um número"},
        {"\"pCOD\":{\"a\":1}", "a linha 5 traz na coluna pCOD um objeto ou uma lista onde se espera um texto"},
        {"\"pNF\":[1]", "a linha 5 traz na coluna pNF um objeto ou uma lista onde se espera um texto"},
        {"\"pUND\":false", "a linha 5 traz na coluna pUND um valor lógico onde se espera um texto"},
        {"\"pDescricao\":\"A\\u0000B\"", "a linha 5 traz na coluna pDescricao um caractere nulo"},
    };
    for (const auto mode : {store::RestoreMode::Replace, store::RestoreMode::Keep})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.member) + (mode == store::RestoreMode::Replace ? " replacing" : " keeping"));
            auto rows = generatedRows(7);
            rows[4] += std::string(",") + c.member; // the later member of a name is the one read
            writeBackup(backupText(rows));
            progress.steps.clear();
            const std::string message = failedRestore(mode);
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(table(), before);
            EXPECT_TRUE(progress.steps.empty()); // refused before a row was stored
        }
    EXPECT_EQ(nextId(), 5);
}

// Only the values a row holds now are checked: a bad value in the version a change replaced is no reason to refuse.
TEST_P(RestoreAllOrNothing, OnlyTheCurrentVersionOfAChangedRowIsChecked) {
    writeBackup(backupText({rowValues(1), rowValues(2) + "},\"Current\":{\"pQTD\":\"novo\""}));
    EXPECT_NE(failedRestore(store::RestoreMode::Replace).find("a linha 2 traz na coluna pQTD um texto"),
              std::string::npos);

    writeBackup(backupText({rowValues(1), "\"pQTD\":\"velho\"},\"Current\":{" + rowValues(2)}));
    maintenance.restore(store::RestoreMode::Replace, progress);
    const Table rows = store.select("SELECT ID, pCOD, pQTD FROM produtos ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(1).at(1), store::Value("R2"));
    EXPECT_EQ(rows.at(1).at(2).asDouble(), 2.0);
}

// Numbers in text columns are stored as the file spells them, so both engines keep the same text.
TEST_P(RestoreAllOrNothing, ValuesTakeTheirColumnsKindAlikeOnBothEngines) {
    writeBackup(backupText({"\"pCOD\":123,\"pNF\":1.50,\"pEAN\":null,\"pQTD\":2,\"pVunitario\":12,"
                            "\"pVtotal\":1.23456,\"pUND\":\"CX \""}));
    maintenance.restore(store::RestoreMode::Replace, progress);
    const auto row = store.select("SELECT ID, pCOD, pNF, pEAN, pQTD, pVunitario, pVtotal, pUND FROM produtos").at(0);
    EXPECT_EQ(row.at(0), store::Value(1));
    EXPECT_EQ(row.at(1), store::Value("123"));
    EXPECT_EQ(row.at(2), store::Value("1.50"));
    EXPECT_TRUE(row.at(3).isNull());
    EXPECT_EQ(row.at(4).asDouble(), 2.0);
    EXPECT_EQ(row.at(5).asDouble(), 12.0);
    EXPECT_EQ(row.at(6).asDouble(), 1.2346);
    EXPECT_EQ(row.at(7), store::Value("CX"));
}

// The engine refuses row 3 while storing: the emptying and the two rows stored before it are undone, and the
// numbering goes on where it was (a server's sequence reset alone would not be undone).
TEST_P(RestoreAllOrNothing, ARowTheEngineRefusesUndoesEverythingBeforeIt) {
    if (onServer())
        store.connection().executeScript(
            "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF NEW.pCOD = 'R3' THEN RAISE "
            "EXCEPTION 'linha recusada'; END IF; RETURN NEW; END$$; CREATE TRIGGER recusa BEFORE INSERT ON "
            "produtos FOR EACH ROW EXECUTE FUNCTION recusa()");
    else
        store.connection().executeScript("CREATE TRIGGER recusa BEFORE INSERT ON produtos WHEN NEW.pCOD = 'R3' "
                                         "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END");
    const Table before = table();
    writeBackup(backupText(generatedRows(7)));
    for (const auto mode : {store::RestoreMode::Replace, store::RestoreMode::Keep}) {
        EXPECT_NE(failedRestore(mode).find("linha recusada"), std::string::npos);
        EXPECT_EQ(table(), before);
    }
    EXPECT_FALSE(store.connection().inTransaction());
    const std::int64_t next = nextId();
    EXPECT_GE(next, 5); // a server hands out the numbers the undone rows took only once
    if (!onServer()) {
        EXPECT_EQ(next, 5);
    }
}

// A restore killed after it stored most rows, at a point it cannot run past: on the next open the table is the one
// before, whether the restore emptied it first or kept its rows.
TEST_P(RestoreAllOrNothing, AKilledRestoreLeavesTheTableAsItWas) {
    constexpr int kRows = 3000, kStoredWhenKilled = 2000;
    writeBackup(backupText(generatedRows(kRows)));
    const std::filesystem::path file = workspace.database();
    for (const auto mode : {store::RestoreMode::Replace, store::RestoreMode::Keep}) {
        SCOPED_TRACE(mode == store::RestoreMode::Replace ? "replacing" : "keeping");
        const Table before = table();
        const std::string fileBefore = fileBytes(file);
        int signal[2];
        ASSERT_EQ(::pipe(signal), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(signal[0]);
            try { // a connection of its own: the test's stays with the test
                store::ProductStore own = onServer()
                                              ? store::ProductStore(store::ProductStore::Server{schema->connection()})
                                              : store::ProductStore([&] { return file; });
                // A small page cache writes changed pages to the file itself long before the commit.
                if (!onServer()) own.execute("PRAGMA cache_size=4");
                store::ProductListing ownListing(own, store::NumberFormat(QLocale(QLocale::Portuguese)));
                StoppingProgress stopping(kStoredWhenKilled, signal[1]);
                store::TableMaintenance(workspace, own, ownListing).restore(mode, stopping);
            } catch (...) { // the child's only way out is the exit below; the parent sees the missing signal
            }
            ::_exit(1);
        }
        ::close(signal[1]);
        char stored = 0;
        const bool stopped = ::read(signal[0], &stored, 1) == 1;
        ::close(signal[0]);
        // What the kill interrupts: rows already in the file, its earlier pages in the journal.
        const bool fileChanged = fileBytes(file) != fileBefore;
        std::error_code noJournal;
        const auto journal = std::filesystem::file_size(file.string() + "-journal", noJournal);
        ::kill(child, SIGKILL); // before any check can end the test and leave the child behind
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(stopped) << "the restore ended before storing " << kStoredWhenKilled << " rows";
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!onServer()) {
            EXPECT_TRUE(fileChanged);
            EXPECT_FALSE(noJournal);
            EXPECT_GT(journal, 0u);
        }

        store::ProductStore reopened = onServer()
                                           ? store::ProductStore(store::ProductStore::Server{schema->connection()})
                                           : store::ProductStore([&] { return file; });
        EXPECT_EQ(reopened.select("SELECT * FROM produtos ORDER BY ID"), before);
        const std::int64_t next = nextId();
        if (mode == store::RestoreMode::Replace) {
            EXPECT_EQ(next, 5); // the emptying's numbering reset was undone as well
        }
        EXPECT_EQ(table().size(), before.size() + 1);
    }
}

GONDAR_ON_BOTH_ENGINES(RestoreAllOrNothing);
