// Choosing the shared store from Gondar.ini, and what a station is told when the server cannot be used.
#include "store/workspace/SharedStore.h"
#include "StoreFixture.h"

#include <fstream>

using namespace gondar;
using namespace gondar::testing;

namespace {

struct SettingCase {
    const char* name;
    const char* setting;
    const char* refusal; // part of the message, or nullptr when the setting is taken as it is
};

class SharedStoreSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SharedStoreSetting, TakesAPasswordlessUriAndRefusesTheRest) {
    const auto& c = GetParam();
    if (!c.refusal) {
        EXPECT_EQ(store::sharedStoreConnection(c.setting), c.setting);
        return;
    }
    try {
        store::sharedStoreConnection(c.setting);
        ADD_FAILURE() << "aceitou " << c.setting;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    SharedStore, SharedStoreSetting,
    ::testing::Values(SettingCase{"Empty", "", nullptr},
                      SettingCase{"UserHostDatabase", "postgresql://doca@servidor/gondar", nullptr},
                      SettingCase{"ShortScheme", "postgres://doca@servidor:5433/gondar?sslmode=require", nullptr},
                      SettingCase{"PasswordInUserInfo", "postgresql://doca:segredo@servidor/gondar", "senha"},
                      SettingCase{"PasswordInQuery", "postgresql://doca@servidor/gondar?password=segredo", "senha"},
                      SettingCase{"KeyValueWords", "host=servidor dbname=gondar",
                                  "postgresql://usuario@servidor/banco"},
                      SettingCase{"FileName", "C:\\dados\\xml.db", "postgresql://usuario@servidor/banco"}),
    [](const auto& test) { return std::string(test.param.name); });

void writeIni(const std::filesystem::path& file, const std::string& bancoDados) {
    std::ofstream(file) << "[General]\nUrlApiCNPJ=https://receitaws.com.br\nBancoDados=" << bancoDados << "\n";
}

TEST(SharedStore, AMissingFileOrKeyMeansTheLocalFile) {
    TempFolder folder;
    EXPECT_EQ(store::sharedStoreSetting(folder.path() / "Gondar.ini"), "");
    EXPECT_FALSE(store::sharedStoreFailure(folder.path() / "Gondar.ini"));
    std::ofstream(folder.path() / "Gondar.ini") << "[General]\nLogoDanfe=logo.png\n";
    EXPECT_EQ(store::sharedStoreSetting(folder.path() / "Gondar.ini"), "");
    writeIni(folder.path() / "Gondar.ini", " postgresql://doca@servidor/gondar ");
    EXPECT_EQ(store::sharedStoreSetting(folder.path() / "Gondar.ini"), "postgresql://doca@servidor/gondar");
}

TEST(SharedStore, AnUnreachableServerIsOnePortugueseSentenceWithTheReason) {
    TempFolder folder;
    const std::string unreachable = "postgresql://doca@%2Fnao-existe-gondar/gondar";
    writeIni(folder.path() / "Gondar.ini", unreachable);
    const auto failure = store::sharedStoreFailure(folder.path() / "Gondar.ini");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->starts_with("Não foi possível usar o banco de dados compartilhado " + unreachable + ": "))
        << *failure;
    EXPECT_NE(failure->find("nao-existe-gondar"), std::string::npos) << *failure;
}

// The test server's URI with another user or database.
std::string serverUri(const std::string& server, const std::string& user, const std::string& database) {
    std::string uri = server;
    const auto replace = [&](const std::string& key, const std::string& value) {
        const auto at = uri.find(key);
        if (at == std::string::npos) return;
        const auto end = uri.find_first_of("&?", at + key.size());
        uri.replace(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size(), value);
    };
    replace("user=", user);
    const auto slash = uri.find(":///") + 4;
    uri.replace(slash, uri.find('?') - slash, database);
    return uri;
}

class SharedStoreServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server || !server->starts_with("postgresql://")) GTEST_SKIP() << kNoTestServer;
    }
    std::optional<std::string> server = testServer();
    TempFolder folder;
};

TEST_F(SharedStoreServer, FirstUseCreatesTheTableAndTheWorkspaceStoreUsesIt) {
    TestSchema schema(*server);
    writeIni(folder.path() / "Gondar.ini", schema.connection());
    store::ProductStore store(
        store::workspaceStore(folder.path() / "Gondar.ini", [&] { return folder.path() / "xml.db"; }));
    store.execute("INSERT INTO produtos (pCOD) VALUES (?)", {"A1"});
    EXPECT_EQ(store.select("SELECT pCOD, pConferido FROM produtos"),
              (std::vector<std::vector<store::Value>>{{store::Value("A1"), store::Value(0)}}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "xml.db"));
}

TEST_F(SharedStoreServer, AWrongPasswordAndAMissingDatabaseAreNamed) {
    setenv("PGPASSWORD", "errada", 1);
    writeIni(folder.path() / "Gondar.ini", serverUri(*server, "gondar_senha", "gondar_test"));
    const auto wrongPassword = store::sharedStoreFailure(folder.path() / "Gondar.ini");
    unsetenv("PGPASSWORD");
    ASSERT_TRUE(wrongPassword);
    EXPECT_NE(wrongPassword->find("password authentication failed"), std::string::npos) << *wrongPassword;

    writeIni(folder.path() / "Gondar.ini", serverUri(*server, "gondar", "nao_existe"));
    const auto missing = store::sharedStoreFailure(folder.path() / "Gondar.ini");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("\"nao_existe\" does not exist"), std::string::npos) << *missing;
}

} // namespace
