// Reading bak.json: hostile structure and sizes are refused or passed over without a crash, and the file is read
// as a stream, never held whole.
#include "TempWorkspace.h"
#include "store/maintenance/BackupJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace gondar;

namespace {

const std::string kHead = "{\"FDBS\":{\"Version\":15,\"Manager\":{\"TableList\":[{\"class\":\"Table\",\"RowList\":[";
const std::string kTail = "]}]}}}";

std::string readingRefusal(const std::string& text) {
    try {
        store::parseBackupJson(text);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(accepted)";
}

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A figure of this process's resident memory in KiB, from the kernel's own count: "VmHWM" its peak, "VmRSS" now.
long residentKib(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
    return -1;
}

} // namespace

TEST(BackupJsonReader, RefusesWhatIsNotABackupOfProdutos) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "não é um documento JSON"},
        {"[]", "não é um documento JSON"},
        {"\"FDBS\"", "não é um documento JSON"},
        {kHead + "{}", "não é um documento JSON"},         // cut short
        {kHead + kTail + "{}", "não é um documento JSON"}, // something after the document
        {kHead + "{\"Original\":{\"pCOD\":\"\xC3\"}}" + kTail, "não é um documento JSON"}, // invalid UTF-8
        {kHead + "{\"Original\":{\"pQTD\":1e999}}" + kTail, "não é um documento JSON"},    // beyond a double
        {"{\"FDBS\":5}", "falta \"FDBS\""},
        {"{\"FDBS\":{\"Manager\":[]}}", "falta \"Manager\""},
        {"{\"FDBS\":{\"Manager\":{\"TableList\":{}}}}", "falta \"TableList\""},
        {"{\"FDBS\":{\"Manager\":{\"TableList\":[]}}}", "nenhuma tabela"},
        {"{\"FDBS\":{\"Manager\":{\"TableList\":[[]]}}}", "nenhuma tabela"},
        {"{\"FDBS\":{\"Manager\":{\"TableList\":[{\"RowList\":{}}]}}}", "falta \"RowList\""},
        {kHead + "{},5" + kTail, "linha que não é um objeto"},
        {kHead + "{\"Original\":{\"pQTD\":" + nested(100000) + "}}" + kTail,
         "a linha 1 traz na coluna pQTD um objeto ou uma lista onde se espera um número"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_NE(readingRefusal(c.text).find(c.message), std::string::npos) << readingRefusal(c.text);
    }
}

// What the reader does not follow may be as deep or odd as it likes; the row values take the version a row holds
// now, and a repeated name its last value, as a reader of the whole document would.
TEST(BackupJsonReader, PassesOverWhatItDoesNotReadAndTakesTheCurrentValues) {
    const std::string deep = nested(200000);
    const std::string text =
        "\xEF\xBB\xBF{\"Extra\":" + deep + ",\"FDBS\":{\"Manager\":{\"Deep\":" + deep +
        ",\"TableList\":[{\"RowList\":[" + "{\"Original\":{\"pCOD\":\"A\",\"pQTD\":1}}," +
        "{\"Original\":{\"pCOD\":\"OLD\"},\"Current\":{\"pCOD\":\"NEW\",\"pNCM\":" + deep + "}}," +
        "{\"Current\":[],\"Original\":{\"pCOD\":\"B\",\"pCOD\":\"B2\"}}," +
        "{\"RowState\":\"Deleted\"}]},{\"RowList\":[{\"Original\":{\"pCOD\":\"other table\"}}]}]}}}";
    const auto rows = store::parseBackupJson(text);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (store::BackupRow{{"pCOD", store::Value("A")}, {"pQTD", store::Value(1.0)}}));
    EXPECT_EQ(rows[1], (store::BackupRow{{"pCOD", store::Value("NEW")}}));
    EXPECT_EQ(rows[2], (store::BackupRow{{"pCOD", store::Value("B2")}}));
    EXPECT_TRUE(rows[3].empty());
}

// The old reader held the text, the document built from it and a copy of every row: about five times the file.
// Reading as a stream holds about one row, whatever the file's size.
TEST(BackupJsonReader, ReadingALargeFileHoldsNoCopyOfIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine; the peak is measured in the optimised build";
#endif
    gondar::testing::TempFolder folder;
    const auto file = folder.path() / "bak.json";
    {
        std::ofstream out(file, std::ios::binary);
        out << kHead;
        for (int n = 0; n < 100000; ++n)
            out << (n ? ",\n    {\n" : "{\n") << "      \"RowID\":" << n << ",\n      \"Original\":{\n"
                << "        \"pCOD\":\"" << n << "\",\n        \"pDescricao\":\"PRODUTO DE TESTE COM UM NOME LONGO "
                << n << "\",\n        \"pEAN\":\"7891234567890\",\n        \"pQTD\":12.5,\n"
                << "        \"pNF\":\"123456\",\n        \"pVunitario\":10.99,\n        \"pVtotal\":137.375,\n"
                << "        \"pUND\":\"UN\",\n        \"pConferido\":false,\n        \"ID\":" << n + 1
                << "\n      }\n    }";
        out << kTail;
    }
    const auto fileKib = static_cast<long>(std::filesystem::file_size(file) / 1024);
    ASSERT_GT(fileKib, 30000);
    // Writing 5 makes the kernel count the peak again from the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = residentKib("VmHWM");
    if (before < 0 || before > residentKib("VmRSS") + 1024) GTEST_SKIP() << "the peak memory count cannot be reset";
    std::ifstream in(file, std::ios::binary);
    std::size_t seen = 0;
    EXPECT_EQ(store::readBackupRows(in, [&seen](store::BackupRow&& row) { seen += row.size(); }), 100000u);
    EXPECT_EQ(seen, 800000u);
    const long grown = residentKib("VmHWM") - before;
    RecordProperty("file_kib", static_cast<int>(fileKib));
    RecordProperty("grown_kib", static_cast<int>(grown));
    EXPECT_LT(grown, fileKib / 10) << "grew " << grown << " KiB reading " << fileKib << " KiB";
}
