// The consumption-tax reform's groups in the JSON of gondar-cli nfe-json, value by value against what Python's XML
// parser reads from the same file: under their tag names, in the layout's order, and absent from documents without
// them.
#include "cli/NfeJson.h"
#include "nfe/model/NFe.h"
#include "support/TestData.h"
#include "support/XmlReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using gondar::testing::commandOutput;
using gondar::testing::xmlReferenceScript;

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// One value with its place in the document, such as "total/vNFTot". Both readings use this type so
// that they can be compared position by position.
struct Line {
    std::string path;
    Json value; // the JSON value, or the parser's text
};

// The reform's members of each group, as the reference script lists them.
const std::map<std::string, std::vector<std::string>> kReform = {
    {"ide", {"dPrevEntrega", "cMunFGIBS", "tpNFDebito", "tpNFCredito", "gCompraGov", "gPagAntecipado"}},
    {"prod", {"tpCredPresIBSZFM", "indBemMovelUsado"}},
    {"imposto", {"IS", "IBSCBS"}},
    {"det", {"vItem", "DFeReferenciado"}},
    {"total", {"ISTot", "IBSCBSTot", "vNFTot"}},
};

// Walks depth first and appends a line for each scalar. A null counts as a scalar and gives a
// line, while an empty object or array gives none.
void leaves(const Json& json, const std::string& path, std::vector<Line>& out) {
    if (json.is_object()) {
        // The ordered JSON type iterates in insertion order, so the lines come out in the order
        // the serialiser wrote them and the comparison can check that order too.
        for (const auto& [name, value] : json.items())
            leaves(value, path + "/" + name, out);
    } else if (json.is_array()) {
        // Elements of an array share the path of the array, without an index; their sequence alone
        // tells them apart.
        for (const auto& value : json)
            leaves(value, path, out);
    } else {
        out.push_back({path, json});
    }
}

// Collects the reform's members of one group and ignores the others. A listed member is taken
// whole by leaves, whereas prod and imposto are searched by their own entries in the table,
// because they mix reform members with older ones.
void reformLeaves(const Json& group, const std::string& name, const std::string& path, std::vector<Line>& out) {
    const auto members = kReform.find(name);
    for (const auto& [key, value] : group.items()) {
        // The test against end comes first because a group without an entry in the table has no
        // list to search.
        const bool reform = members != kReform.end() &&
                            std::find(members->second.begin(), members->second.end(), key) != members->second.end();
        if (reform)
            leaves(value, path + "/" + key, out);
        else if (value.is_object() && (key == "prod" || key == "imposto"))
            reformLeaves(value, key, path + "/" + key, out);
    }
}

// Visits ide, the items and then total, which must be the order of the reference script. The
// item's number comes from nItem, not from its position in the array, so item 2 gives paths such
// as "det[2]/imposto/IBSCBS".
std::vector<Line> jsonReading(const Json& nfe) {
    std::vector<Line> out;
    reformLeaves(nfe["ide"], "ide", "ide", out);
    for (const auto& det : nfe["det"])
        reformLeaves(det, "det", "det[" + std::to_string(det["prod"]["nItem"].get<int>()) + "]", out);
    reformLeaves(nfe["total"], "total", "total", out);
    return out;
}

// Error output is merged into the text, so a failing script yields extra lines that break the
// comparison instead of passing for a document without values.
std::vector<Line> parserReading(const fs::path& file) {
    std::vector<Line> out;
    std::istringstream in(
        commandOutput("python3 '" + xmlReferenceScript().string() + "' --reform '" + file.string() + "' 2>&1"));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("doc ")) continue;
        // Splits at the first equals sign, so a value may contain more of them: "a/b=c=d" gives
        // "a/b" and "c=d". A line without one becomes a path with an empty value.
        const auto equals = line.find('=');
        out.push_back({line.substr(0, equals), line.substr(equals == std::string::npos ? line.size() : equals + 1)});
    }
    return out;
}

void expectJsonReadsAsTheParser(const fs::path& file) {
    gondar::nfe::TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(file.string()));
    ASSERT_EQ(notas.Count(), 1);
    const std::vector<Line> actual = jsonReading(gondar::cli::nfeToJson(notas[0].NFe));
    const std::vector<Line> expected = parserReading(file);
    // Equal lengths are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        // Stops at the first differing path: from there on the two lists are out of step and
        // further value comparisons would mean nothing.
        ASSERT_EQ(actual[i].path, expected[i].path);
        const std::string text = expected[i].value.get<std::string>();
        // Numbers are compared in ten-thousandths, so 0.09 and the text "0.0900" both become 900
        // and trailing zeros do not matter. The expected delivery date carries a time in the JSON,
        // hence its cut to the ten characters of the date.
        if (actual[i].value.is_number())
            EXPECT_EQ(std::llround(actual[i].value.get<double>() * 10000), std::llround(std::stod(text) * 10000));
        else if (actual[i].path.ends_with("dPrevEntrega"))
            EXPECT_EQ(actual[i].value.get<std::string>().substr(0, 10), text);
        else
            EXPECT_EQ(actual[i].value, text);
    }
}

class NfeJsonReform : public ::testing::TestWithParam<fs::path> {};

TEST_P(NfeJsonReform, PrintsWhatAnXmlParserReads) {
    // The genuine sample is put in the list without checking that it exists, so its absence is
    // handled here as a skip.
    if (!fs::is_regular_file(GetParam())) GTEST_SKIP() << GetParam() << " not found";
    if (!gondar::testing::pythonWithXmlParser())
        GTEST_SKIP() << "python3 with xml.etree is needed for the reference reading";
    expectJsonReadsAsTheParser(GetParam());
}

std::vector<fs::path> reformFiles() {
    std::vector<fs::path> files = {gondar::testing::sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml"};
    for (const auto& entry : fs::directory_iterator(gondar::testing::fixturesDir() / "reader" / "reform"))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    // Directory order is unspecified, so the fixtures are sorted to keep the test order stable.
    // The first element is left out of the sort to keep the genuine sample in front.
    std::sort(files.begin() + 1, files.end());
    return files;
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so two files may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Files, NfeJsonReform, ::testing::ValuesIn(reformFiles()), [](const auto& caso) {
    std::string name = caso.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The fixed count guards against groups lost by both readings at once, which the comparison with
// the parser could not show.
TEST(NfeJsonReformGenuine, PrintsTheSixtySevenValuesOfTheReformInvoice) {
    GONDAR_REQUIRE_SAMPLES();
    gondar::nfe::TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile((gondar::testing::sampleNfeDir() / "nfelib_nfeproc_pa_ibscbs_nfref.xml").string()));
    const Json json = gondar::cli::nfeToJson(notas[0].NFe);
    EXPECT_EQ(jsonReading(json).size(), 67u);
    EXPECT_EQ(json["det"][0]["imposto"]["IBSCBS"]["gIBSCBS"]["gCBS"]["pCBS"], 0.09);
    EXPECT_EQ(json["total"]["vNFTot"], 5000.0);
}

// Every other genuine sample prints none of the reform's members.
TEST(NfeJsonReformGenuine, DocumentsWithoutTheReformPrintNoneOfIt) {
    GONDAR_REQUIRE_SAMPLES();
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(gondar::testing::sampleNfeDir())) {
        if (entry.path().extension() != ".xml" || entry.path().filename() == "nfelib_nfeproc_pa_ibscbs_nfref.xml")
            continue;
        gondar::nfe::TNotasFiscais notas;
        if (!notas.LoadFromFile(entry.path().string())) continue;
        for (const auto& nota : notas) {
            const auto lines = jsonReading(gondar::cli::nfeToJson(nota.NFe));
            // GoogleTest evaluates the streamed message only on failure, so front() is not called
            // on an empty list.
            EXPECT_TRUE(lines.empty()) << entry.path().filename() << ": " << lines.front().path;
            ++documents;
        }
    }
    // Keeps the test from passing without having compared anything, for instance if the samples
    // stopped loading.
    EXPECT_GT(documents, 30);
}

} // namespace
