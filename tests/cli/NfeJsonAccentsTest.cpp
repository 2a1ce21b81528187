// Every accented text of the genuine samples, as the reader gives it (through the JSON of gondar-cli nfe-json),
// against what Python's XML parser reads from the same bytes.
#include "cli/NfeJson.h"
#include "nfe/model/NFe.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Found through the fixtures folder, not __FILE__: a compiler cache may rewrite source paths to relative ones.
const std::filesystem::path kReferenceScript =
    gondar::testing::fixturesDir().parent_path() / "nfe" / "xml_reference.py";

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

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
        std::istringstream expected(
            run("python3 '" + kReferenceScript.string() + "' --accented '" + entry.path().string() + "'"));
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
