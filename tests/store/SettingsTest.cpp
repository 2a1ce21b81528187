// Gondar.ini through the one settings object: written once with every key when missing, read when present (the
// shared store's key too), values with commas kept whole whichever way they were written, an unset endpoint named
// clearly, and a remembered value written without losing the others.
#include "store/workspace/Settings.h"
#include "FileBytes.h"
#include "TempWorkspace.h"
#include "store/workspace/SharedStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / "Gondar.ini"; }
    void write(const std::string& text) const { writeBytes(file(), text); }
    TempFolder folder;
};

TEST_F(SettingsFile, AMissingFileIsWrittenWithEveryKeyInGeneralAndReadsTheDefaults) {
    const auto settings = store::Settings::load(file());
    const std::string text = fileBytes(file());
    EXPECT_EQ(text.rfind("[General]\n", 0), 0u) << text;
    for (const auto& [key, fallback] : store::kSettingKeys)
        EXPECT_NE(text.find(std::string(key) + "=" + std::string(fallback) + "\n"), std::string::npos) << key;
    EXPECT_EQ(text.find("BancoDados"), std::string::npos); // the local file unless a deployment names a server
    EXPECT_EQ(settings.value("UrlApiCNPJ"), "https://receitaws.com.br");
    EXPECT_EQ(settings.value("LeitorIntervaloMs"), "30");
    EXPECT_EQ(settings.value("UrlApiNFeXml"), "");
    EXPECT_EQ(settings.value("BancoDados"), "");
}

TEST_F(SettingsFile, ReadingLeavesAMissingFileMissingAndAMissingFolderUncreated) {
    EXPECT_EQ(store::Settings::read(file()).value("UrlApiCNPJ"), "https://receitaws.com.br");
    EXPECT_FALSE(std::filesystem::exists(file()));
    const auto elsewhere = folder.path() / "ausente" / "Gondar.ini";
    EXPECT_EQ(store::Settings::load(elsewhere).value("UrlApiCNPJ"), "https://receitaws.com.br");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ausente"));
}

TEST_F(SettingsFile, AnExistingFileIsReadWithItsCommasAndNotRewritten) {
    const std::string text = "[General]\nUrlApiNFeXml=https://nfe.example/api?a=1,2\nUrlApiCNPJ=\n"
                             "BancoDados=postgresql://doca@servidor-a,servidor-b/gondar\n"
                             "LogoDanfe=\"logo, doca.png\"\n";
    write(text);
    const auto loaded = store::Settings::load(file());
    EXPECT_EQ(loaded.value("UrlApiNFeXml"), "https://nfe.example/api?a=1,2");
    EXPECT_EQ(loaded.value("UrlApiCNPJ"), ""); // an emptied default stays empty
    EXPECT_EQ(loaded.value("BancoDados"), "postgresql://doca@servidor-a,servidor-b/gondar");
    EXPECT_EQ(loaded.value("LogoDanfe"), "logo, doca.png");
    EXPECT_EQ(store::sharedStoreSetting(file()), loaded.value("BancoDados")); // the store reads it the same way
    EXPECT_EQ(fileBytes(file()), text);
}

TEST_F(SettingsFile, ARememberedValueWithCommasComesBackWholeAndTheOtherKeysStay) {
    write("[General]\nUrlApiCNPJ=https://cnpj.example/v1?a=1,2\nBancoDados=postgresql://doca@servidor/gondar\n");
    auto settings = store::Settings::load(file());
    ASSERT_TRUE(settings.remember("LogoDanfe", "logos/doca, filial.png"));
    EXPECT_EQ(settings.value("LogoDanfe"), "logos/doca, filial.png");
    const auto again = store::Settings::read(file());
    EXPECT_EQ(again.value("LogoDanfe"), "logos/doca, filial.png");
    EXPECT_EQ(again.value("UrlApiCNPJ"), "https://cnpj.example/v1?a=1,2");
    EXPECT_EQ(again.value("BancoDados"), "postgresql://doca@servidor/gondar");
    EXPECT_EQ(store::sharedStoreSetting(file()), "postgresql://doca@servidor/gondar");
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsSaidAndTheValueStillHolds) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the permissions say";
    write("[General]\nLogoDanfe=\n");
    auto settings = store::Settings::load(file());
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    const bool written = settings.remember("LogoDanfe", "logo.png");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(settings.value("LogoDanfe"), "logo.png");
    EXPECT_EQ(fileBytes(file()), "[General]\nLogoDanfe=\n");
}

TEST_F(SettingsFile, AnUnsetEndpointIsRefusedNamingTheKeyAndTheFile) {
    const auto settings = store::Settings::load(file());
    try {
        settings.require("UrlApiPessoaFisica");
        FAIL() << "an unset endpoint was accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("UrlApiPessoaFisica"), std::string::npos) << message;
        EXPECT_NE(message.find(file().string()), std::string::npos) << message;
    }
}

} // namespace
