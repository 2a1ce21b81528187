#include "StoreFixture.h"
#include "store/db/Database.h"
#include "store/db/DatabaseError.h"
#include "store/db/EngineFactory.h"
#include "store/workspace/FileErrors.h"

#include <fstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

std::vector<std::vector<store::Value>> query(const std::filesystem::path& file, const std::string& sql) {
    store::Database db(store::openEngine(store::DatabaseFile(file)));
    auto statement = db.prepare(sql);
    std::vector<std::vector<store::Value>> rows;
    while (statement.step()) {
        std::vector<store::Value> row;
        for (int c = 0; c < statement.columnCount(); ++c)
            row.push_back(statement.column(c));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(SeedDatabase, MatchesTheProductSchemaExactly) {
    TempFolder folder;
    store::Workspace workspace(folder.path());
    workspace.extrairDB();
    const auto db = workspace.database();
    EXPECT_EQ(std::filesystem::file_size(db), 16384u);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"pCOD", "VARCHAR(10)"},   {"pDescricao", "VARCHAR(60)"}, {"pEAN", "VARCHAR(20)"},    {"pQTD", "FLOAT(15)"},
        {"pUND", "VARCHAR(5)"},    {"pNF", "VARCHAR(15)"},        {"pVunitario", "CURRENCY"}, {"pVtotal", "CURRENCY"},
        {"pQTDConf", "FLOAT(15)"}, {"pConferido", "BOOLEAN"},     {"ID", "INTEGER"},          {"pMapa", "VARCHAR(15)"},
        {"pCFOP", "VARCHAR(15)"},  {"pNCM", "VARCHAR(20)"},       {"nInfCpl", "VARCHAR"}};
    const auto columns = query(db, "PRAGMA table_info(produtos)");
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(columns[i][1].text(), expected[i].first);
        EXPECT_EQ(columns[i][2].text(), expected[i].second);
    }
    EXPECT_EQ(columns[9][4].text(), "False"); // the conferred flag's default

    const auto objects = query(db, "SELECT type, name FROM sqlite_master ORDER BY name");
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0][1].text(), "produtos");
    EXPECT_EQ(objects[1][1].text(), "sqlite_autoindex_produtos_1");
    EXPECT_EQ(objects[2][1].text(), "sqlite_sequence");

    const auto sequence = query(db, "SELECT name, seq FROM sqlite_sequence");
    ASSERT_EQ(sequence.size(), 1u);
    EXPECT_EQ(sequence[0][0].text(), "produtos");
    EXPECT_EQ(sequence[0][1].integer(), 0);
    EXPECT_EQ(query(db, "PRAGMA encoding")[0][0].text(), "UTF-8");
    EXPECT_EQ(query(db, "PRAGMA page_size")[0][0].integer(), 4096);
}

TEST(SeedDatabase, NeverOverwritesAndLeavesNoTemporaryFiles) {
    TempFolder folder;
    store::Workspace workspace(folder.path());
    { std::ofstream(workspace.database()) << "mine"; }
    { std::ofstream(workspace.reportTemplate()) << "template of mine"; }
    workspace.extrairDB();
    EXPECT_EQ(std::filesystem::file_size(workspace.database()), 4u);
    EXPECT_EQ(std::filesystem::file_size(workspace.reportTemplate()), 16u);

    std::filesystem::remove(workspace.reportTemplate());
    workspace.extrairDB();
    EXPECT_GT(std::filesystem::file_size(workspace.reportTemplate()), 100u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(SeedDatabase, UnwritableFolderFailsWithTheFileSystemText) {
    TempFolder folder;
    store::Workspace workspace(folder.path() / "missing"); // also unwritable for root, unlike a read-only folder
    try {
        workspace.extrairDB();
        FAIL() << "expected an error";
    } catch (const store::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("Não foi possível criar o arquivo"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(workspace.database()));
}

TEST(SeedDatabase, ConnectingNeverCreatesTheFile) {
    TempFolder folder;
    store::ProductStore store([&] { return folder.path() / "xml.db"; });
    EXPECT_THROW(store.connection(), store::DatabaseError);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "xml.db"));
}

// Without a file name SQLite would open a temporary database of its own, and every count typed into it would be gone
// at the end of the run.
TEST(SeedDatabase, AFileThatCannotBeNamedLeavesTheStoreUnconnected) {
    store::ProductStore store([]() -> std::filesystem::path { throw std::runtime_error("pasta inacessível"); });
    EXPECT_THROW(store.connection(), std::runtime_error);
    EXPECT_FALSE(store.connected());
}
