// Every accented text of the genuine samples, as the reader gives it (through the JSON of gondar-cli nfe-json),
// against what Python's XML parser reads from the same bytes.
#include "cli/NfeJson.h"
#include "nfe/model/NFe.h"
#include "support/TestData.h"
#include "support/XmlReference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

using gondar::testing::commandOutput;
using gondar::testing::xmlReferenceScript;

namespace {

using Json = nlohmann::ordered_json;

// "key=value" of every text in the JSON, with how often each occurs.
void collectTexts(const Json& json, const std::string& key, std::map<std::string, int>& texts) {
    if (json.is_string()) ++texts[key + "=" + json.get<std::string>()];
    if (json.is_object())
        for (const auto& [name, value] : json.items())
            collectTexts(value, name, texts);
    if (json.is_array())
        for (const auto& value : json)
            collectTexts(value, key, texts);
}

TEST(NfeJsonAccents, EveryAccentedTextOfTheSamplesIsTheParsers) {
    GONDAR_REQUIRE_SAMPLES();
    if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with xml.etree is needed for the reference reading";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(gondar::testing::sampleNfeDir())) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        gondar::nfe::TNotasFiscais notas;
        notas.LoadFromFile(entry.path().string());
        std::map<std::string, int> ours;
        for (int i = 0; i < notas.Count(); ++i)
            collectTexts(gondar::cli::notaFiscalToJson(notas[i]), "", ours);
        std::istringstream expected(commandOutput("python3 '" + xmlReferenceScript().string() + "' --accented '" +
                                                  entry.path().string() + "'"));
        std::map<std::string, int> parser;
        for (std::string line; std::getline(expected, line);)
            ++parser[line];
        for (const auto& [text, count] : parser) {
            EXPECT_GE(ours[text], count) << text;
            compared += count;
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
