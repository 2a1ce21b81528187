// Small files that each once read wrong (garbled accents, lost, invented or empty items, another invoice's protocol,
// a code read as another), compared field by field with what an XML parser reads from the same bytes.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"
#include "nfe/reader/ReaderErrors.h"
#include "support/TestData.h"
#include "support/XmlReference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// The lines xml_reference.py prints for a file: the parser's reading.
std::string parserReading(const std::filesystem::path& file) {
    // Sending stderr into the same pipe puts a Python traceback into the returned text, so the
    // assertion message shows why the reference reading failed. The single quotes keep a path with
    // spaces in one argument.
    const std::string command = "python3 '" + xmlReferenceScript().string() + "' '" + file.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run python3";
    char buffer[4096];
    // fread fills the buffer without a closing zero, so the append takes exactly n bytes; a count
    // of 0, at the end of the output or on an error, ends the loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

// The same lines from the documents the reader loaded.
std::string readerReading(const std::filesystem::path& file) {
    TNotasFiscais notas;
    notas.LoadFromFile(file.string());
    std::ostringstream out;
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFe& nfe = notas[i].NFe;
        // Labels, order and line breaks must match the script's output exactly, because the test
        // compares both readings as one string. CRT goes back through enumToCode so that the code
        // in the file is compared, not the enumerator chosen for it.
        out << "doc " << nfe.infNFe.Id << "\n"
            << "natOp=" << nfe.ide.natOp << "\n"
            << "xNome=" << nfe.emit.xNome << "\n"
            << "xMun=" << nfe.emit.enderEmit.xMun << "\n"
            << "CRT=" << enumToCode(nfe.emit.CRT) << "\n"
            << "nProt=" << nfe.procNFe.nProt << "\n";
        for (const auto& det : nfe.det)
            out << "item " << det.prod.nItem << " cProd=" << det.prod.cProd << " xProd=" << det.prod.xProd << "\n";
    }
    return out.str();
}

class ReaderFault : public ::testing::TestWithParam<const char*> {};

TEST_P(ReaderFault, ReadsWhatAnXmlParserReads) {
    if (!pythonWithXmlParser()) GTEST_SKIP() << "python3 with xml.etree is needed for the reference reading";
    const auto file = readerFixture(std::string("faults/") + GetParam());
    const std::string expected = parserReading(file);
    // Stops the test when the script printed no document and shows what it printed, so that an
    // error text is not taken for the expected reading.
    ASSERT_NE(expected.find("doc NFe"), std::string::npos) << expected;
    EXPECT_EQ(readerReading(file), expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReaderFault,
                         ::testing::Values("utf8_undeclared.xml", "utf8_bom_no_encoding.xml", "numeric_references.xml",
                                           "escaped_markup.xml", "comment_item.xml", "det_whitespace.xml",
                                           "bare_then_nfeproc.xml", "crt_mei.xml", "cdata_markup.xml"),
                         [](const ::testing::TestParamInfo<const char*>& caseInfo) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameterised test name, so "crt_mei.xml" becomes "crt_mei".
                             std::string name = caseInfo.param;
                             return name.substr(0, name.find('.'));
                         });

std::string documentWithItems(int count) {
    std::string xml = R"(<NFe><infNFe Id="NFe35240112345678000195550010000000011000000011" versao="4.00">)";
    for (int i = 1; i <= count; ++i)
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + std::to_string(i) + "</cProd></prod></det>";
    return xml + "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total></infNFe></NFe>";
}

TEST(ReaderLimits, TheLayoutsNineHundredNinetyItemsAreReadAndOneMoreIsRefused) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromString(documentWithItems(990)));
    EXPECT_EQ(notas[0].NFe.det.Count(), 990);
    // documentWithItems gives each item its own number as cProd, so "990" at index 989 shows that
    // the last item is still in its place.
    EXPECT_EQ(notas[0].NFe.det[989].prod.cProd, "990");

    TNotasFiscais demais;
    try {
        // Item 991 has to make this call throw. If it returns instead, ADD_FAILURE records that
        // and the checks after the catch still run.
        demais.LoadFromString(documentWithItems(991));
        ADD_FAILURE() << "a document of 991 items was read";
    } catch (const ReaderLimitError& error) {
        EXPECT_STREQ(error.what(), "NF-e com mais de 990 itens");
    }
    ASSERT_EQ(demais.Count(), 1); // as any failing document, it stays as far as it was read
    EXPECT_EQ(demais[0].NFe.det.Count(), 990);
}

// The items all repeat number 1 and hold no prod, so the limit has to count det elements, not
// distinct numbers or filled items.
TEST(ReaderLimits, EmptyItemsBeyondTheLimitAreRefusedToo) {
    std::string xml = R"(<NFe><infNFe Id="NFe35240112345678000195550010000000011000000011" versao="4.00">)";
    for (int i = 1; i <= 5000; ++i)
        xml += "<det nItem=\"1\"></det>";
    xml += "<total/></infNFe></NFe>";
    TNotasFiscais notas;
    EXPECT_THROW(notas.LoadFromString(xml), ReaderLimitError);
}

} // namespace
