// gondar-cli nfe-json run as a program over genuine samples and the fixtures of tests/fixtures/model.
#include "CaseNames.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using PlainJson = nlohmann::json;

namespace {

// Outcome of one run of the program: a parsed JSON value for each line of standard output, in
// output order, and the exit status. The status stays -1 when the process could not be started or
// did not end by a normal exit.
struct CliRun {
    std::vector<PlainJson> lines;
    int exitStatus = -1;
};

// Puts each path in single quotes for the shell, so spaces are fine but a path must not itself
// hold a single quote. Standard error is discarded so that messages there cannot mix with the
// JSON. A line that is not valid JSON makes the parser throw, which fails the calling test.
CliRun runNfeJson(const std::vector<std::filesystem::path>& files) {
    std::string command = std::string("'") + GONDAR_CLI_PATH + "' nfe-json";
    for (const auto& file : files)
        command += " '" + file.string() + "'";
    CliRun run;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    std::string output;
    char buffer[65536];
    // Reads to the end of the output before pclose, so a long answer cannot leave the program
    // blocked on a full pipe. Lines are split only afterwards, since a block may end in the middle
    // of one.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself: an exit with 2 has to be unpacked to
    // give 2.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        run.lines.push_back(PlainJson::parse(line));
    return run;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plain text searches over the XML, independent of the reader under test.
std::string textBetween(const std::string& text, const std::string& start, const std::string& stop,
                        std::size_t from = 0) {
    // The search takes the first start mark at or after the offset, then the first stop mark
    // behind it; if either is absent the result is empty. An offset of npos, from an anchor that
    // was not found, also gives an empty result instead of a search from the beginning.
    const auto begin = text.find(start, from);
    if (begin == std::string::npos) return {};
    const auto end = text.find(stop, begin + start.size());
    return end == std::string::npos ? std::string() : text.substr(begin + start.size(), end - begin - start.size());
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class NfeJsonGenuineSample : public ::testing::TestWithParam<const char*> {};

// Takes the expected values from the raw XML by text search, so a mistake in the reader cannot
// hide in both sides of a comparison.
TEST_P(NfeJsonGenuineSample, KeyFieldsMatchTheXml) {
    GONDAR_REQUIRE_SAMPLES();
    const auto path = gondar::testing::sampleNfeDir() / GetParam();
    const std::string xml = readFile(path);
    const CliRun run = runNfeJson({path});
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.exitStatus, 0);
    const PlainJson& line = run.lines[0];
    EXPECT_EQ(line["file"], path.string());
    EXPECT_TRUE(line["error"].is_null()) << line["error"];
    ASSERT_EQ(line["documents"].size(), 1u);
    const PlainJson& nfe = line["documents"][0];

    const std::string key = textBetween(xml, "Id=\"NFe", "\"");
    EXPECT_EQ(nfe["infNFe"]["Id"], "NFe" + key);
    EXPECT_EQ(nfe["procNFe"]["chNFe"], textBetween(xml, "<chNFe>", "</chNFe>"));
    EXPECT_EQ(nfe["ide"]["nNF"], std::stoi(textBetween(xml, "<nNF>", "</nNF>")));
    // The first 19 characters are date and time without the zone: 2018-08-13T17:28:10-03:00 is
    // compared as 2018-08-13T17:28:10.
    EXPECT_EQ(nfe["ide"]["dhEmi"], textBetween(xml, "<dhEmi>", "</dhEmi>").substr(0, 19));
    // Starting at the issuer's group keeps a CNPJ that stands earlier in the document from being
    // taken.
    EXPECT_EQ(nfe["emit"]["CNPJCPF"], textBetween(xml, "<CNPJ>", "</CNPJ>", xml.find("<emit>")));
    EXPECT_EQ(nfe["det"].size(), occurrences(xml, "<det nItem="));
    EXPECT_EQ(nfe["cobr"]["dup"].size(), occurrences(xml, "<dup>"));
    // The items have a vProd of their own and come before the totals, so both totals are searched
    // from this offset.
    const auto totals = xml.find("<ICMSTot>");
    EXPECT_EQ(nfe["total"]["ICMSTot"]["vNF"], std::stod(textBetween(xml, "<vNF>", "</vNF>", totals)));
    EXPECT_EQ(nfe["total"]["ICMSTot"]["vProd"], std::stod(textBetween(xml, "<vProd>", "</vProd>", totals)));
    EXPECT_EQ(nfe["det"][0]["prod"]["cProd"], textBetween(xml, "<cProd>", "</cProd>"));
    EXPECT_EQ(nfe["NomeArq"], path.string());
}

INSTANTIATE_TEST_SUITE_P(Samples, NfeJsonGenuineSample,
                         ::testing::Values("nfelib_nfeproc_sp_16items.xml", "sped-da_nfeproc_41items_12dup.xml",
                                           "nfedanfe_nfeproc_bom_homolog.xml", "danfesharp_nfeproc_20items_6dup.xml"),
                         gondar::testing::namedBy([](const char* file) { return file; }));

// One run over three files checks that a failure stays with its own file: there is a line per
// argument, in argument order, and the status still reports failure.
TEST(NfeJsonCommand, FailingFileKeepsEarlierDocumentsAndTheOtherFilesRun) {
    const auto fixtures = gondar::testing::fixturesDir() / "model";
    const auto partial = fixtures / "two_documents_second_without_id.xml";
    const auto missing = fixtures / "no_such_file.xml";
    const auto notAnInvoice = fixtures / "not_an_nfe.xml";
    const CliRun run = runNfeJson({partial, missing, notAnInvoice});
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_NE(run.exitStatus, 0);

    const PlainJson& first = run.lines[0];
    EXPECT_EQ(first["file"], partial.string());
    // The second document of this file has no Id. The error is reported next to the first
    // document, which was read before it.
    EXPECT_EQ(first["error"], "Não encontrei o atributo: Id");
    ASSERT_EQ(first["documents"].size(), 1u);
    const PlainJson& nfe = first["documents"][0];
    EXPECT_EQ(nfe["ide"]["nNF"], 101);
    EXPECT_EQ(nfe["ide"]["dhEmi"], "2024-01-15T09:30:00");
    EXPECT_EQ(nfe["emit"]["xNome"], "Comércio de Ferragens Ltda");
    EXPECT_EQ(nfe["det"][0]["prod"]["qCom"], 10);
    // Six decimals must survive here; rounding to four would give 0.1235.
    EXPECT_EQ(nfe["det"][0]["prod"]["vUnCom"], 0.123456);
    EXPECT_EQ(nfe["det"][0]["imposto"]["ICMS"]["CST"], "00");
    EXPECT_EQ(nfe["transp"]["modFrete"], "9");
    EXPECT_EQ(nfe["total"]["ICMSTot"]["vNF"], 1.23);

    const PlainJson& second = run.lines[1];
    EXPECT_EQ(second["file"], missing.string());
    EXPECT_EQ(second["documents"], PlainJson::array());
    // rfind from position 0 can match only at the start, so this is a prefix test. What follows
    // the file name in the message is left open.
    EXPECT_EQ(second["error"].get<std::string>().rfind("Cannot open file \"" + missing.string() + "\". ", 0), 0u)
        << second["error"];

    const PlainJson& third = run.lines[2];
    EXPECT_EQ(third["documents"], PlainJson::array());
    EXPECT_EQ(third["error"], "Nenhuma NF-e encontrada no arquivo");
}

// Files in which no NF-e is found fail like any other failure, each with its error.
TEST(NfeJsonCommand, FileWithoutAnyNfeIsAnError) {
    const std::string invoice =
        readFile(gondar::testing::fixturesDir() / "model" / "two_documents_second_without_id.xml");
    // Builds a little-endian UTF-16 file: the byte order mark, then a zero after each byte, so "<"
    // is stored as 3C 00 and the byte sequence of a plain tag no longer occurs.
    std::string utf16 = "\xFF\xFE";
    // The braces matter: they make a string of the two characters, while parentheses would ask for
    // a run of zero bytes with the character's code as its length.
    for (const char c : invoice)
        utf16 += std::string{c, '\0'};
    // The truncated case ends before the first closing tag, so not even the first document is
    // complete. It relies on the fixture containing that tag; otherwise the whole file would be
    // used.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty.xml", ""},
        {"junk.xml", "\x01\x02 nothing of XML here <<<>>>"},
        {"utf16.xml", utf16},
        {"truncated.xml", invoice.substr(0, invoice.find("</NFe>"))},
    };
    const auto folder = std::filesystem::temp_directory_path() / "gondar_nfe_json_no_nfe";
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : cases) {
        const auto path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the program opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        const CliRun run = runNfeJson({path});
        EXPECT_EQ(run.exitStatus, 1) << name;
        ASSERT_EQ(run.lines.size(), 1u) << name;
        EXPECT_EQ(run.lines[0]["error"], "Nenhuma NF-e encontrada no arquivo") << name;
        EXPECT_EQ(run.lines[0]["documents"], PlainJson::array()) << name;
    }
    std::filesystem::remove_all(folder);
}

// Status 2 separates a wrong call from status 1, which the files without an invoice give. Nothing
// is printed on standard output, so there is no line to parse.
TEST(NfeJsonCommand, NoFileIsAUsageError) {
    const CliRun noFiles = runNfeJson({});
    EXPECT_EQ(noFiles.exitStatus, 2);
    EXPECT_TRUE(noFiles.lines.empty());
}

} // namespace
