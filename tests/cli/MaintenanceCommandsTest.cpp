/*
 * Runs the commands that delete, back up and restore the product table, on a workspace where one
 * import has already stored three rows. Each test changes the table through a command, then reads
 * it with SQL to see which rows and IDs remain. The refusals matter as much as the successes:
 * after a refused command the table must be as it was. The status is 1 for a request that could
 * not be carried out and 2 for incomplete options.
 */
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "WorkspaceCommands.h"
#include "cli/Commands.h"
#include "store/ProductStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

CommandRun run(Command command, const fs::path& workspace, std::vector<std::string> options = {}) {
    return runOnWorkspace(command, workspace, std::move(options));
}

// Takes any statement, not just queries: one test changes a row through it.
std::vector<std::vector<store::Value>> storedRows(const fs::path& workspace, const std::string& sql) {
    return tableRows(workspace, sql);
}

// A workspace with one staged invoice of three items, imported once.
class MaintenanceCommands : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // import is recorded with EXPECT and the test body still runs.
    MaintenanceCommands() {
        fs::create_directories(folder.path() / "xmls");
        NfeDocument document;
        document.items.assign(3, NfeItem{});
        std::ofstream(folder.path() / "xmls" / "a.xml") << nfeProcFile({document});
        EXPECT_EQ(run(cli::runImport, folder.path()).status, 0);
    }
    // Sorted by ID, so a comparison with a list checks both which rows are left and how they are
    // numbered.
    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> out;
        for (const auto& row : storedRows(folder.path(), "SELECT ID FROM produtos ORDER BY ID"))
            out.push_back(row.at(0).integer());
        return out;
    }
    TempFolder folder;
};

} // namespace

TEST_F(MaintenanceCommands, ApagarEmptiesTheTableAndTheNextImportStartsAtIdOne) {
    ASSERT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
    const CommandRun deleted = run(cli::runApagar, folder.path());
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    // The count printed is of the rows left in the table, not of those deleted.
    EXPECT_EQ(deleted.out, "0 produtos\n");
    // The invoice is still staged, and its key went with the rows, so it is imported again rather
    // than skipped as already known.
    EXPECT_EQ(run(cli::runImport, folder.path()).status, 0);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(MaintenanceCommands, ApagarByColumnAndItsRefusals) {
    // The three items are equal, so one row gets its own code for the deletion to single out.
    storedRows(folder.path(), "UPDATE produtos SET pCOD = 'X2' WHERE ID = 2");
    const std::string cod = "X2";
    const CommandRun deleted = run(cli::runApagar, folder.path(), {"--campo", "pCOD", "--valor", cod});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3}));

    // A column name cannot be bound as a parameter. Put into the statement as it stands, this text
    // would make the condition true for every row, so it has to be refused as an unknown column.
    const CommandRun unknown = run(cli::runApagar, folder.path(), {"--campo", "1=1 OR pCOD", "--valor", cod});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("Campo inválido"), std::string::npos) << unknown.err;
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(run(cli::runApagar, folder.path(), {"--campo", "pCOD"}).status, 2); // a column without a value
}

TEST_F(MaintenanceCommands, BackupThenRestaurarReplacesOrKeeps) {
    const CommandRun missing = run(cli::runRestaurar, folder.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(ids().size(), 3u); // nothing deleted without a readable backup

    const CommandRun saved = run(cli::runBackup, folder.path());
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "Backup Realizado!!!\n3 produtos\n");
    EXPECT_TRUE(fs::exists(folder.path() / "bak.json"));

    const CommandRun replaced = run(cli::runRestaurar, folder.path());
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "Backup Restaurado!!!\n3 produtos\n");
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));

    EXPECT_EQ(run(cli::runRestaurar, folder.path(), {"--manter"}).status, 0);
    // The kept rows hold IDs 1 to 3, so the restored ones are numbered on from 4.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    // Pairs each kept row with its restored copy: 1 with 4, 2 with 5, 3 with 6. IS treats two
    // nulls as equal, where = would drop the pair, so the count of 3 means that every copy matches
    // in these columns.
    EXPECT_EQ(storedRows(folder.path(), "SELECT COUNT(*) FROM produtos a JOIN produtos b ON b.ID = a.ID + 3 AND "
                                        "b.pCOD IS a.pCOD AND b.pDescricao IS a.pDescricao AND b.pQTD IS a.pQTD")
                  .at(0)
                  .at(0),
              store::Value(3));
}

// A backup whose second row has a text in a number column: refused with the row and column named, before the
// table is emptied, with or without --manter.
TEST_F(MaintenanceCommands, RestaurarRefusesABadValueAndKeepsTheTable) {
    ASSERT_EQ(run(cli::runBackup, folder.path()).status, 0);
    const auto before = storedRows(folder.path(), "SELECT * FROM produtos ORDER BY ID");
    std::ifstream in(folder.path() / "bak.json", std::ios::binary);
    std::string backup{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // RowID counts from zero, so 1 is the row the message calls linha 2. If either text is absent
    // the search ends in npos, which the next line catches.
    const auto second = backup.find("\"pQTD\":", backup.find("\"RowID\":1"));
    ASSERT_NE(second, std::string::npos);
    // The text found is seven characters long, so this goes in right after the colon: "pQTD":5
    // becomes "pQTD":"dois","x":5. The JSON stays valid and just the type of the value is wrong.
    backup.insert(second + 7, "\"dois\",\"x\":");
    std::ofstream(folder.path() / "bak.json", std::ios::binary) << backup;

    for (const auto& options : {std::vector<std::string>{}, std::vector<std::string>{"--manter"}}) {
        const CommandRun refused = run(cli::runRestaurar, folder.path(), options);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("a linha 2 traz na coluna pQTD um texto onde se espera um número"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.out.find("Backup Restaurado!!!"), std::string::npos);
        // Compares whole rows, IDs included, so a table emptied and filled again with other
        // numbers would not pass.
        EXPECT_EQ(storedRows(folder.path(), "SELECT * FROM produtos ORDER BY ID"), before);
    }
}
