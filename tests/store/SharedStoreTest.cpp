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
    const char* refusal;          // part of the message, or nullptr when the setting is taken as it is
    const char* secret = nullptr; // what the message must never show
};

class SharedStoreSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SharedStoreSetting, TakesAPasswordlessUriAndRefusesTheRestWithoutShowingTheSecret) {
    const auto& c = GetParam();
    if (!c.refusal) {
        EXPECT_EQ(store::sharedStoreConnection(c.setting), c.setting);
        return;
    }
    try {
        store::sharedStoreConnection(c.setting);
        ADD_FAILURE() << "aceitou " << c.setting;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        if (c.secret) {
            EXPECT_EQ(message.find(c.secret), std::string::npos) << message;
            EXPECT_EQ(message.find("gredo"), std::string::npos) << message;
        }
    }
}

constexpr const char* kPassword = "não pode conter a senha";
constexpr const char* kUnreadable = "BancoDados no Gondar.ini não é uma conexão do PostgreSQL (";
constexpr const char* kForm = "postgresql://usuario@servidor/banco";

INSTANTIATE_TEST_SUITE_P(
    SharedStore, SharedStoreSetting,
    ::testing::Values(
        SettingCase{"Empty", "", nullptr},
        SettingCase{"UserHostDatabase", "postgresql://doca@servidor/gondar", nullptr},
        SettingCase{"ShortScheme", "postgres://doca@servidor:5433/gondar?sslmode=require", nullptr},
        SettingCase{"PassfileIsNoPassword", "postgresql://doca@servidor/gondar?passfile=/home/doca/.pgpass", nullptr},
        SettingCase{"EmptyPasswordPartGivesNone", "postgresql://doca:@servidor/gondar", nullptr},
        SettingCase{"PasswordInUserInfo", "postgresql://doca:segredo@servidor/gondar", kPassword, "segredo"},
        SettingCase{"QuestionMarkInTheUserInfoPassword", "postgresql://doca:se?gredo@servidor/gondar", kPassword,
                    "se?gredo"},
        SettingCase{"SpaceInTheUserInfoPassword", "postgresql://doca:se gredo@servidor:5x/gondar", kPassword,
                    "se gredo"},
        SettingCase{"PasswordInQuery", "postgresql://doca@servidor/gondar?password=segredo", kPassword, "segredo"},
        SettingCase{"EscapedKeywordInQuery", "postgresql://doca@servidor/gondar?pass%77ord=segredo", kPassword,
                    "segredo"},
        SettingCase{"EscapedKeywordAfterAnother",
                    "postgres://doca@servidor/gondar?sslmode=require&%70%61ssword=segredo", kPassword, "segredo"},
        SettingCase{"SslKeyPassword", "postgresql://doca@servidor/gondar?sslpassword=segredo", kPassword, "segredo"},
        SettingCase{"KeyValuePassword", "host=servidor dbname=gondar password=segredo", kPassword, "segredo"},
        SettingCase{"KeyValueQuotedPassword", "host=servidor password = 'se gre\\'do'", kPassword, "se gre"},
        SettingCase{"PasswordInADatabaseNameThatIsAConnection",
                    "host=servidor dbname='postgresql://doca:segredo@servidor/gondar'", kPassword, "segredo"},
        SettingCase{"UnreadableUriHoldingAPassword", "POSTGRESQL://doca:segredo@servidor/gondar", kUnreadable,
                    "segredo"},
        SettingCase{"UnreadableIpv6HostAfterAPassword", "postgresql://doca:segredo@[::1/gondar",
                    "IPv6 host address in URI: \"…\"); use a forma postgresql://usuario@servidor/banco", "segredo"},
        SettingCase{"UnreadableEscapeInThePassword", "postgresql://doca:segredo%zz@servidor/gondar", kUnreadable,
                    "segredo"},
        SettingCase{"UnreadableQueryWord", "postgresql://doca@servidor/gondar?segredo",
                    "missing key/value separator \"=\" in URI query parameter: \"…\"", "segredo"},
        SettingCase{"UnreadableWordWithAQuote", "host=x se\"gredo", "missing \"=\" after \"…\" in connection info",
                    "se\""},
        SettingCase{"UnreadableWordStartingWithAComma", "host=x ,\"segredo", "missing \"=\" after \"…\" in", "segredo"},
        SettingCase{"UnreadableQueryWordLikeADelimiter", "postgresql://h/d?%3D%22%20segredo=1",
                    "invalid URI query parameter: \"…\")", "segredo"},
        SettingCase{"KeyValueWords", "host=servidor dbname=gondar",
                    "deve ter a forma postgresql://usuario@servidor/banco (lido: servidor servidor, banco gondar)"},
        SettingCase{"FileName", "C:\\dados\\xml.db", kForm}),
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
    EXPECT_TRUE(failure->starts_with("Não foi possível usar o banco de dados compartilhado (servidor "
                                     "/nao-existe-gondar, banco gondar, usuário doca): "))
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
    EXPECT_NE(wrongPassword->find(", banco gondar_test, usuário gondar_senha): "), std::string::npos) << *wrongPassword;
    EXPECT_EQ(wrongPassword->find("postgresql:"), std::string::npos) << *wrongPassword;

    writeIni(folder.path() / "Gondar.ini", serverUri(*server, "gondar", "nao_existe"));
    const auto missing = store::sharedStoreFailure(folder.path() / "Gondar.ini");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("\"nao_existe\" does not exist"), std::string::npos) << *missing;
}

TEST_F(SharedStoreServer, TheRightPasswordInTheSettingIsRefusedBeforeConnectingHoweverSpelled) {
    const auto ini = folder.path() / "Gondar.ini";
    for (const std::string spelled : {"&password=certa", "&pass%77ord=certa", "&%70assword=%63erta"}) {
        writeIni(ini, serverUri(*server, "gondar_senha", "gondar_test") + spelled);
        const auto failure = store::sharedStoreFailure(ini);
        ASSERT_TRUE(failure) << spelled << " connected";
        EXPECT_NE(failure->find("não pode conter a senha"), std::string::npos) << *failure;
        EXPECT_EQ(failure->find("certa"), std::string::npos) << *failure;
        store::ProductStore refused(store::workspaceStore(ini, [&] { return folder.path() / "xml.db"; }));
        EXPECT_THROW(refused.select("SELECT pCOD FROM produtos"), std::runtime_error) << spelled;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "xml.db"));
    }
}

} // namespace
