// Gondar.ini: written once with every key when missing, read when present, and an unset endpoint named clearly.
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

// The fixture's constructor has already loaded Gondar.ini from an empty temporary folder, so the
// file exists before this body runs.
TEST_F(WebTest, MissingSettingsFileIsWrittenWithEveryKeyInGeneral) {
    const std::string text = readFile(folder.path() / "Gondar.ini");
    EXPECT_EQ(text.rfind("[General]", 0), 0u) << text;
    // The closing line end is part of the search, so a value that merely starts with the default
    // does not pass.
    for (const auto& [key, fallback] : web::kSettingKeys)
        EXPECT_NE(text.find(std::string(key) + "=" + std::string(fallback) + "\n"), std::string::npos) << key;
    EXPECT_EQ(settings.value("UrlApiCNPJ"), "https://receitaws.com.br");
    EXPECT_EQ(settings.value("UrlApiNFeXml"), "");
}

TEST_F(WebTest, ExistingSettingsFileIsReadAndNotRewritten) {
    const auto file = folder.path() / "outro.ini";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // load reads them. The value holds "=", "?" and a comma, none of which may end or split it.
    std::ofstream(file) << "[General]\nUrlApiNFeXml=https://nfe.example/api?a=1,2\nUrlApiCNPJ=\n";
    const auto loaded = web::WebSettings::load(file);
    EXPECT_EQ(loaded.value("UrlApiNFeXml"), "https://nfe.example/api?a=1,2");
    EXPECT_EQ(loaded.value("UrlApiCNPJ"), ""); // an emptied default stays empty
    // Equality of the whole text also shows that load adds no defaults for the keys this file
    // leaves out.
    EXPECT_EQ(readFile(file), "[General]\nUrlApiNFeXml=https://nfe.example/api?a=1,2\nUrlApiCNPJ=\n");
}

TEST_F(WebTest, UnsetEndpointIsRefusedNamingTheKeyAndTheFile) {
    try {
        settings.require("UrlApiPessoaFisica");
        FAIL() << "an unset endpoint was accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("UrlApiPessoaFisica"), std::string::npos) << message;
        EXPECT_NE(message.find((folder.path() / "Gondar.ini").string()), std::string::npos) << message;
    }
}

TEST(WebSettingsFile, MissingFolderIsNotCreated) {
    TempFolder folder;
    const auto settings = web::WebSettings::load(folder.path() / "ausente" / "Gondar.ini");
    // Defaults are written only where the folder already exists. Without it, load still succeeds
    // and the defaults serve from memory.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ausente"));
    EXPECT_EQ(settings.value("UrlApiCNPJ"), "https://receitaws.com.br");
}
