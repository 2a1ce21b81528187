// Cutting a text into document texts: wrappers first, bare NFe otherwise, one character kept beyond each cut.
#include "nfe/reader/DocumentSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gondar::nfe;

namespace {

// Calls next() until it returns nothing and collects each document as a string of its own, so one
// comparison covers the number, order and exact extent of the cuts. Each table case gives an input
// text and the documents expected from it.
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> documents;
    DocumentSplitter splitter(text);
    while (const auto document = splitter.next())
        documents.emplace_back(*document);
    return documents;
}

// The name becomes part of the test name, so it has to be unique and purely alphanumeric.
struct SplitCase {
    std::string name;
    std::string text;
    std::vector<std::string> documents;
};

// Found by GoogleTest through argument lookup; failure output then shows the case name.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ReaderSplit, CutsWhereTheSpecifiedClosingTagsAre) {
    EXPECT_EQ(split(GetParam().text), GetParam().documents);
}

// The character kept after a cut is not used up. In TwoNfeProc the first document ends with the
// "<" that also begins the second. In TwoBareNFe the first keeps only "\r", and the "\n" and
// blanks before the next start tag belong to neither. NoNFe shows that a complete wrapper without
// an NFe inside gives no document.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderSplit,
    ::testing::Values(SplitCase{"BareNFe", "<NFe>a</NFe>\n", {"<NFe>a</NFe>\n"}},
                      SplitCase{"BareNFeAtTheEnd", "<NFe>a</NFe>", {"<NFe>a</NFe>"}},
                      SplitCase{"TwoBareNFe", "<NFe>a</NFe>\r\n  <NFe>b</NFe>", {"<NFe>a</NFe>\r", "<NFe>b</NFe>"}},
                      SplitCase{"TwoNfeProc",
                                "<nfeProc><NFe>a</NFe><protNFe/></nfeProc><nfeProc><NFe>b</NFe></nfeProc>",
                                {"<nfeProc><NFe>a</NFe><protNFe/></nfeProc><", "<nfeProc><NFe>b</NFe></nfeProc>"}},
                      SplitCase{"ProcNFeWrapper",
                                "<procNFe><NFe>a</NFe></procNFe> <NFe>b</NFe>",
                                {"<procNFe><NFe>a</NFe></procNFe> ", "<NFe>b</NFe>"}},
                      // a later wrapper does not swallow the bare document before it
                      SplitCase{"BareThenWrapped",
                                "<NFe>a</NFe><nfeProc><NFe>b</NFe></nfeProc>",
                                {"<NFe>a</NFe><", "<nfeProc><NFe>b</NFe></nfeProc>"}},
                      SplitCase{
                          "BareThenTwoWrapped",
                          "<NFe>a</NFe>\n<procNFe><NFe>b</NFe></procNFe>\n<nfeProc><NFe>c</NFe></nfeProc>",
                          {"<NFe>a</NFe>\n", "<procNFe><NFe>b</NFe></procNFe>\n", "<nfeProc><NFe>c</NFe></nfeProc>"}},
                      // the protocol outside a wrapper stays behind and is dropped
                      SplitCase{"BareProtocolDropped", "<NFe>a</NFe><protNFe>p</protNFe>", {"<NFe>a</NFe><"}},
                      SplitCase{"NoNFe", "<nfeProc><CTe/></nfeProc>", {}}, SplitCase{"Empty", "", {}}),
    [](const auto& testInfo) { return testInfo.param.name; });

} // namespace
