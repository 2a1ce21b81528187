// The tag index's composite searches give what the plain scans they replace give: patterns that start with a tag,
// the opening tag with its three closers in order, and both tags of a field with and without a table of the group.
#include "nfe/reader/Leitor.h"
#include "nfe/reader/fast/MarkupIndex.h"
#include "nfe/reader/fast/TextScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace gondar::nfe;

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// Markup-like text from a few names in both cases, closers, attributes, stray '<' and line breaks.
std::string randomMarkup(std::mt19937& random, std::size_t pieces) {
    // Several names are beginnings of others, such as v, vBC and vBCST, or total and totalizador,
    // to catch a match on only part of a name. Some pieces lack their '>' and one name has 75
    // letters. Joined without separators they also form new tags: "<total" followed by "x" starts
    // a tag named totalx.
    const std::vector<std::string> parts = {"<det nItem=\"1\">",
                                            "<det>",
                                            "</det>",
                                            "<DET>",
                                            "<det:",
                                            "</det:",
                                            "<vBC>",
                                            "</vBC>",
                                            "<VBC>",
                                            "</vbc>",
                                            "<vBCST>",
                                            "<v>",
                                            "</v>",
                                            "<a b='1'>",
                                            "</a>",
                                            "<a:",
                                            "1,50",
                                            " ",
                                            "\r\n",
                                            "<",
                                            "</",
                                            "<<a>",
                                            "<detX>",
                                            "<total>",
                                            "<det nItem=\"2\"",
                                            "<TOTAL>",
                                            "<totalizador>",
                                            "<total",
                                            "<total" + std::string(70, 'x') + ">",
                                            "x"};
    std::string text;
    // The generator's output is used directly with a remainder, because the sequence of mt19937 is
    // fixed by the standard while the results of the library's distributions may differ between
    // platforms.
    for (std::size_t i = 0; i < pieces; ++i)
        text += parts[random() % parts.size()];
    return text;
}

// A part of the text to search in: anywhere, of any length.
std::string_view randomPart(std::mt19937& random, std::string_view text) {
    // An empty text is handled first, since a remainder by zero is undefined.
    const std::size_t start = text.empty() ? 0 : random() % text.size();
    // The added 1 lets the part reach the end of the text: with 10 characters and start 7 the
    // length is 0 to 3. Parts may begin or end in the middle of a tag.
    return text.substr(start, random() % (text.size() - start + 1));
}

// Text, indexable flag, head and hash must agree for both ways of making a name, or a literal name
// and the same name built from a string would be looked up differently. The list includes an empty
// name and one with a blank and an equals sign.
TEST(LeitorSearch, NamesPreparedWhileCompilingEqualThoseMadeAtRunTime) {
    const struct {
        TagName compiled;
        const char* text;
    } names[] = {{"xNome", "xNome"}, {"X509Certificate", "X509Certificate"}, {"v", "v"},
                 {"", ""},           {"det nItem=", "det nItem="},           {"vBCFCPSTRet", "vBCFCPSTRet"}};
    for (const auto& [compiled, text] : names) {
        const TagName atRunTime = TagName::of(text);
        EXPECT_EQ(compiled.text(), atRunTime.text());
        EXPECT_EQ(compiled.indexable(), atRunTime.indexable()) << text;
        EXPECT_EQ(compiled.head(), atRunTime.head()) << text;
        EXPECT_EQ(compiled.hash(), atRunTime.hash()) << text;
    }
}

TEST(LeitorSearch, PatternsStartingWithATagAreFoundAsByAPlainSearch) {
    // The fixed seed repeats the same texts on each run, so a failing round can be reproduced.
    std::mt19937 random(17);
    // Beside whole tags there are unfinished ones, bare "<" and "</", a doubled "<" and a pattern
    // with no "<" at all. Buscar must give the plain scan's answer for them as well.
    const char* patterns[] = {"<det nItem=", "</det>", "<det>", "<det:", "<a b=", "<vBC>", "</vbc>",
                              "<total",      "<det",   "<",     "</",    "det>",  "<<a>",  "</det:"};
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomMarkup(random, random() % 40);
        TLeitor leitor;
        // The whole text is indexed but only a part of it is searched, so positions have to be
        // counted from the start of the part.
        leitor.Indexar(text);
        const std::string_view part = randomPart(random, text);
        // The starting points are the beginning, a third of the way, the end and one past the end.
        // The last two must behave like the plain scan instead of reading outside the part.
        for (const char* pattern : patterns)
            for (std::size_t from : {std::size_t{0}, part.size() / 3, part.size(), part.size() + 1})
                EXPECT_EQ(leitor.Buscar(part, pattern, from), scan::find(part, pattern, from))
                    << "text '" << text << "' pattern '" << pattern << "' from " << from;
    }
}

TEST(LeitorSearch, OpeningTagAndFieldTagsAreFoundAsByPlainSearches) {
    std::mt19937 random(23);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomMarkup(random, random() % 40);
        MarkupIndex index;
        index.build(text);
        const std::string_view part = randomPart(random, text);
        for (const TagName& name : {TagName("det"), TagName("vBC"), TagName("a"), TagName("v"), TagName("total")}) {
            std::size_t opening = kNotFound;
            // The order of the closers decides, not the order in the text. In '<det
            // nItem="1"><det>' the first tag starts at 0, but '>' is tried first and finds the
            // second at 15, so 15 is the expected opening.
            for (const char closer : {'>', ' ', ':'})
                if (opening == kNotFound) opening = scan::findMarkup(part, name.text(), closer, false);
            EXPECT_EQ(index.findOpening(part, name), opening) << "text '" << text << "' name " << name.text();

            // Opening and closing tags are searched separately and in either letter case, so the
            // closing one may lie before the opening one. findField must report both positions as
            // they are, without pairing them.
            const std::size_t open = scan::findTagIgnoringCase(part, name.text(), false);
            const std::size_t close = scan::findTagIgnoringCase(part, name.text(), true);
            const auto searched = index.findField(part, name);
            // An assertion that stops the test, because reading an empty optional in the next
            // lines would be undefined.
            ASSERT_TRUE(searched.has_value());
            EXPECT_EQ(searched->open, open) << "text '" << text << "' name " << name.text();
            EXPECT_EQ(searched->close, close) << "text '" << text << "' name " << name.text();
            // The table may change how the positions are found but not the result, so the same two
            // values are expected again.
            index.tabulate(part);
            const auto tabulated = index.findField(part, name);
            ASSERT_TRUE(tabulated.has_value());
            EXPECT_EQ(tabulated->open, open) << "tabulated, text '" << text << "' name " << name.text();
            EXPECT_EQ(tabulated->close, close) << "tabulated, text '" << text << "' name " << name.text();
        }
    }
}

} // namespace
