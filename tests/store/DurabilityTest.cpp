// A confirmed count must reach the file itself, whatever else touches xml.db: a descriptor of it opened and
// closed elsewhere in the process, another program opening and closing it, or the process being killed.
#include "StoreFixture.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Runs `body` in a forked child that uses only its own connections, and returns what it wrote to `out`.
std::string inChildProcess(const std::function<void(int out)>& body) {
    // The child writes its answer into this pipe and the parent reads it until the end of the
    // stream.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // An exception must not leave the forked child, or it would unwind into the parent's test
        // code. `_exit` also skips the exit handlers and static destructors the child inherited.
        try {
            body(pipeEnds[1]);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    // The parent gives up its own write end first; otherwise the read loop below would never see
    // the end of the stream.
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    // Reading to the end before `waitpid` keeps a child with much output from blocking on a full
    // pipe while the parent waits for it.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return out;
}

// For use in a child process only: a failed or short write ends the whole process with code 3.
void writeAll(int fd, const std::string& text) {
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

// What another program sees: a fresh connection, as the sqlite3 command-line tool would open.
std::string countSeenByAnotherProgram(const std::filesystem::path& file) {
    return inChildProcess([&](int out) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        // In SQL, joining NULL to a string gives NULL, so a missing count is spelled out as text.
        // A count of 5 with the flag set reads "5.0/1".
        sqlite3_prepare_v2(db, "SELECT coalesce(pQTDConf, 'NULL') || '/' || pConferido FROM produtos WHERE ID = 1", -1,
                           &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            writeAll(out, reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
    });
}

void anotherProgramOpensAndCloses(const std::filesystem::path& file) {
    inChildProcess([&](int) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite opens the file lazily; the query makes this connection really read it and take
        // its locks before closing.
        sqlite3_exec(db, "SELECT count(*) FROM produtos", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

// What a file dialog or any library does when it peeks into the file.
void peekAtFile(const std::filesystem::path& file) {
    // On POSIX, closing any descriptor of a file drops the `fcntl` locks the whole process holds
    // on it, including those of an SQLite connection still open.
    close(open(file.c_str(), O_RDONLY));
}

class Durability : public StoreFixture {
protected:
    void SetUp() override {
        insertRows({{"A", "ARROZ", 5, "10", 1}, {"B", "FEIJAO", 2, "10", 1}});
        openAll();
    }
    void confirm(const char* counted) {
        listing.setFieldText("pQTDConf", counted);
        conference.confirmCount("1");
    }
};

} // namespace

TEST_P(Durability, CountsReachTheFileWhenOthersOpenAndCloseIt) {
    peekAtFile(workspace.database());
    anotherProgramOpensAndCloses(workspace.database());
    confirm("5");
    EXPECT_EQ(countSeenByAnotherProgram(workspace.database()), "5.0/1");
    peekAtFile(workspace.database());
    // Row 1 was invoiced with 5, so a count of 4 is stored but clears the flag that 5 had set.
    confirm("4");
    anotherProgramOpensAndCloses(workspace.database());
    EXPECT_EQ(countSeenByAnotherProgram(workspace.database()), "4.0/0");
    EXPECT_FALSE(std::filesystem::exists(workspace.database().string() + "-wal"));
}

TEST_P(Durability, FileAtRestIsInRollbackJournalMode) {
    confirm("5");
    EXPECT_FALSE(store.inWriteAheadLog());
    EXPECT_EQ(store.select("PRAGMA journal_mode").at(0).at(0).text(), "delete");
    // A copy of xml.db alone holds the count.
    const auto copy = folder.path() / "copia.db";
    std::filesystem::copy_file(workspace.database(), copy);
    EXPECT_EQ(countSeenByAnotherProgram(copy), "5.0/1");
}

TEST_P(Durability, BulkRunReturnsToRollbackJournal) {
    store.setBulkWrites(true);
    EXPECT_TRUE(store.inWriteAheadLog());
    insertRows({{"C", "SAL", 1, "11", 1}});
    store.setBulkWrites(false);
    EXPECT_FALSE(store.inWriteAheadLog());
    EXPECT_FALSE(std::filesystem::exists(workspace.database().string() + "-wal"));
    // Two rows from `SetUp` and the one inserted during the bulk run.
    EXPECT_EQ(store.select("SELECT count(*) FROM produtos").at(0).at(0), store::Value(3));
}

TEST_P(Durability, FileLeftInWriteAheadModeIsBroughtBack) {
    const auto file = folder.path() / "antigo" / "xml.db";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(workspace.database(), file);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // WAL mode is recorded in the database file itself, so it outlasts this connection and is what
    // the next one finds.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    store::ProductStore other([&] { return file; });
    EXPECT_EQ(other.select("PRAGMA journal_mode").at(0).at(0).text(), "delete");
}

TEST_P(Durability, CountConfirmedByAKilledProcessSurvives) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) try {
            // The child works on its own connection, as a second Gondar would.
            store::ProductStore childStore([this] { return workspace.database(); });
            store::ProductListing childListing(childStore, listing.format());
            store::Conference childConference(childStore, childListing);
            childListing.open("SELECT * FROM produtos");
            peekAtFile(workspace.database());
            anotherProgramOpensAndCloses(workspace.database());
            childListing.setFieldText("pQTDConf", "7");
            childConference.confirmCount("1");
            // The byte goes out only after the count is confirmed, so the parent cannot kill the
            // child too early.
            writeAll(ready[1], "x");
            // Waiting here keeps the child's connection open until the kill, so no destructor or
            // orderly close can help the count reach the file.
            pause();
            _exit(0);
        } catch (...) {
            _exit(2);
        }
    // With the parent's write end closed, a child that dies early makes the read return 0 and the
    // assertion fail, instead of hanging the test.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // 7 counted against 5 invoiced: the count survives, with the flag at 0.
    EXPECT_EQ(countSeenByAnotherProgram(workspace.database()), "7.0/0");
}

GONDAR_ON_SQLITE_ONLY(Durability);
