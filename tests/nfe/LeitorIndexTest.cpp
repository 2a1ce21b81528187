// The tag index behind TLeitor's searches: its answers, and reads with and without it giving the same documents.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/DocumentPreparation.h"
#include "nfe/reader/DocumentSplitter.h"
#include "nfe/reader/fast/MarkupIndex.h"
#include "nfe/reader/NFeR.h"

#include <gtest/gtest.h>

#include <optional>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The text is a member because the index answers only for views into the very characters it was
// built from. It mixes letter cases, prefixed tags, an attribute and a last tag that is never
// closed.
class MarkupIndexTest : public ::testing::Test {
protected:
    void SetUp() override { index.build(text); }
    const std::string text = R"(<a><det nItem="1"><Vbc>1</Vbc><vBC>2</vBC><x:y/></det><ns:b>t</ns:b></a><det>)";
    MarkupIndex index;
};

// The result has two levels: an optional holding npos means the tag was looked for and is absent,
// while nullopt means the index cannot answer.
TEST_F(MarkupIndexTest, FindsTheFirstTagWithItsCloser) {
    // "<a>" takes three characters, so the first "<det " starts at offset 3.
    EXPECT_EQ(index.find(text, "det", ' ', false), std::optional<std::size_t>(3));
    // The character after the name is part of the match: the first det is followed by a blank, so
    // asking for '>' goes on to the last tag of the text.
    EXPECT_EQ(index.find(text, "det", '>', false), std::optional<std::size_t>(text.rfind("<det>")));
    EXPECT_EQ(index.find(text, "det", '>', true), std::optional<std::size_t>(text.find("</det>")));
    EXPECT_EQ(index.find(text, "ns", ':', true), std::optional<std::size_t>(text.find("</ns:")));
    EXPECT_EQ(index.find(text, "x", ':', false), std::optional<std::size_t>(text.find("<x:")));
    EXPECT_EQ(index.find(text, "det", ':', false), std::optional<std::size_t>(npos));
}

// In document order "<Vbc>" comes before "<vBC>". Ignoring case therefore returns the first, an
// exact search for vBC the second, and an exact search for vbc neither.
TEST_F(MarkupIndexTest, MatchesLettersInEitherCaseOnlyWhenAsked) {
    EXPECT_EQ(index.find(text, "vBC", '>', false), std::optional<std::size_t>(text.find("<vBC>")));
    EXPECT_EQ(index.find(text, "VBC", '>', false, true), std::optional<std::size_t>(text.find("<Vbc>")));
    EXPECT_EQ(index.find(text, "vbc", '>', true, true), std::optional<std::size_t>(text.find("</Vbc>")));
    EXPECT_EQ(index.find(text, "vbc", '>', false), std::optional<std::size_t>(npos));
}

TEST_F(MarkupIndexTest, SearchesOnlyInsideThePartAndCountsFromItsStart) {
    const std::string_view all = text;
    const std::string_view afterFirst = all.substr(text.find("<vBC>"));
    // The part begins at "<vBC>", so the answer is 0 and not the offset in the full text.
    EXPECT_EQ(index.find(afterFirst, "vbc", '>', false, true), std::optional<std::size_t>(0));
    // the tag must end inside the part
    const std::string_view cut = all.substr(0, text.find("<vBC>") + 4);
    // The part stops after the four characters "<vBC", without the '>'. A match that ignored the
    // end of the part would report a tag the caller cannot see.
    EXPECT_EQ(index.find(cut.substr(text.find("</Vbc>") + 1), "vBC", '>', false), std::optional<std::size_t>(npos));
}

// For these requests nullopt tells the caller to scan the text itself. Returning npos instead
// would wrongly report the tag as absent.
TEST_F(MarkupIndexTest, LeavesWhatItCannotAnswerToTheCaller) {
    EXPECT_EQ(index.find(text, R"(det nItem="1")", '>', false), std::nullopt); // not a name
    EXPECT_EQ(index.find(text, "", '>', false), std::nullopt);
    EXPECT_EQ(index.find(text, "vBC", ' ', false, true), std::nullopt); // either case is for "<name>" only
    const std::string other = text;
    // The copy has equal characters at another address, so the index goes by where the text lies
    // and not by what it says.
    EXPECT_EQ(index.find(other, "det", '>', false), std::nullopt); // another text
    EXPECT_TRUE(index.covers(std::string_view(text).substr(5, 10)));
    index.clear();
    EXPECT_FALSE(index.covers(text));
}

// Every document of a text read twice, once with the index and once with plain scans.
void expectSameReads(const std::string& bytes, const std::string& name) {
    const std::string ansi = decodeNfeText(bytes);
    DocumentSplitter splitter(ansi);
    int documents = 0;
    // One text may hold several documents, and the loop runs until the splitter has no more to
    // give.
    while (const auto document = splitter.next()) {
        const std::string prepared = preparedDocument(*document);
        // Each reader fills its own model, so nothing read by one can hide a gap in the other.
        TNFe indexed;
        TNFe scanned;
        TNFeR indexedReader(indexed);
        TNFeR scannedReader(scanned);
        // Set before the text is handed over, so that this reader works by plain scans from the
        // start.
        scannedReader.Leitor.BuscaIndexada = false;
        indexedReader.DefinirArquivo(prepared);
        scannedReader.DefinirArquivo(prepared);
        indexedReader.LerDocumento();
        scannedReader.LerDocumento();
        // The models are compared as a whole, and the count in the message tells which document of
        // the text differs.
        EXPECT_TRUE(indexed == scanned) << name << " document " << documents;
        ++documents;
    }
    // Without this check a text that yields no document would pass, since the loop would compare
    // nothing.
    EXPECT_GT(documents, 0) << name;
}

// Each sample goes through the complete path: decoding, splitting, preparation and reading, twice
// per document.
TEST(LeitorIndex, GenuineSamplesReadTheSameWithAndWithoutTheIndex) {
    GONDAR_REQUIRE_SAMPLES();
    for (const auto& row : sampleRows())
        expectSameReads(fileBytes(sampleNfeDir() / row.file), row.file);
}

// These files come from the reader fixtures, so the test does not need the sample guard used
// above. They add unusual input such as apostrophes, two documents in one file and doubly escaped
// ampersands.
TEST(LeitorIndex, OwnFixturesReadTheSameWithAndWithoutTheIndex) {
    for (const char* fixture : {"all_groups_v400.xml", "layout_v200_apostrophes.xml", "layout_v310_pag_list.xml",
                                "two_nfeproc.xml", "decimal_separators.xml", "double_escaped_ampersand.xml",
                                "nitem_zero_padded.xml", "cp1252_without_declaration.xml"})
        expectSameReads(fileBytes(readerFixture(fixture)), fixture);
}

} // namespace
