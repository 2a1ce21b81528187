// The reader's substring searches: the same answers as a plain search, at every starting point and near both ends,
// where the block-wise search has to finish byte by byte.
#include "CaseNames.h"
#include "nfe/reader/fast/TextScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace gondar::nfe;

namespace {

// A case-insensitive search done the slow way: every position, every character.
std::size_t plainFindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    // Same answer as the standard find: a start beyond the end finds nothing, even for an empty
    // pattern, while a start exactly at the end still matches an empty one.
    if (from > text.size()) return std::string_view::npos;
    // Written as a sum because text.size() - pattern.size() would wrap around for a pattern longer
    // than the text.
    for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        bool same = true;
        // Both sides go through the scanner's own asciiUpper, so this loop is a reference for the
        // positions found, not for the folding rule. An empty pattern skips the loop and matches
        // at once.
        for (std::size_t i = 0; i < pattern.size() && same; ++i)
            same = scan::asciiUpper(text[at + i]) == scan::asciiUpper(pattern[i]);
        if (same) return at;
    }
    return std::string_view::npos;
}

struct SearchCase {
    std::string text;
    std::string pattern;
};

// PrintToString escapes control and high bytes, which keeps line breaks in a case readable in the
// output.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.pattern) << " in " << ::testing::PrintToString(c.text);
}

class TextScanSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TextScanSearch, AgreesWithAPlainSearchFromEveryStart) {
    const auto& [text, pattern] = GetParam();
    // Goes one past the end on purpose, to cover the start at which even an empty pattern is not
    // found.
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        EXPECT_EQ(scan::find(text, pattern, from), std::string_view(text).find(pattern, from))
            << "from " << from << " pattern '" << pattern << "'";
        EXPECT_EQ(scan::findIgnoringCase(text, pattern, from), plainFindIgnoringCase(text, pattern, from))
            << "from " << from << " pattern '" << pattern << "'";
    }
}

// The long texts put a match at the very end or offer a near-miss at almost every position, as the
// run of 'a' does for "aab". '@' and '`', '[' and '{', '^' and '~' differ by 0x20, just as upper
// and lower case letters do, so folding by that bit alone would wrongly make them equal.
INSTANTIATE_TEST_SUITE_P(
    Reader, TextScanSearch,
    ::testing::Values(
        SearchCase{"", "</NFe>"}, SearchCase{"<a>", ""}, SearchCase{"</NFe>", "</NFe>"},
        SearchCase{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</NFe>", "</NFe>"},
        SearchCase{"</NFe>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</NFe>x", "</NFe>"},
        SearchCase{"<det nItem=\"1\"></det>\r\n<det nItem=\"2\"></det>\r\n<total>", "\r\n"},
        SearchCase{"<Signature><SIGNATURE><signature>....................", "<signature"},
        SearchCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "aab"}, SearchCase{"<?xml version=\"1.0\"?>", "?>"},
        SearchCase{"\xE7\xC7\xE7\xC7", "\xC7"}, SearchCase{"@`@`[{[{^~^~", "`"},
        SearchCase{"@`@`[{[{^~^~_\x7F", "\x7F"},
        SearchCase{R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><x xmlns="http://www.portalfiscal.inf.br/nfe">)",
                   R"( xmlns="http://www.portalfiscal.inf.br/nfe")"},
        SearchCase{"abcabcabcabcabcabcabcabcabcabcabcabcabcabd", "abcabcabcabcabcabd"}),
    gondar::testing::namedBy([](const SearchCase& c) { return c.pattern + " in " + c.text; }));

// Random markup-like texts and patterns cut out of them, so that most searches find something and many meet
// near-misses on the way.
TEST(TextScanSearch, AgreesWithAPlainSearchOnRandomMarkup) {
    std::mt19937 random(20240611);
    // '<' and '>' appear twice, so they are drawn more often, and letters come in both cases to
    // give the two searches different answers.
    const std::string alphabet = "<</>>aAbBdDeEtT =\"'\r\n\xC7\xE7";
    for (int round = 0; round < 400; ++round) {
        std::string text(random() % 140, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        // The empty text is handled apart because a remainder by zero is undefined.
        const std::size_t start = text.empty() ? 0 : random() % text.size();
        std::string pattern = text.substr(start, 1 + random() % 20);
        // In about a third of the rounds the last character is redrawn, so the pattern agrees with
        // the text up to its final byte and then usually fails.
        if (random() % 3 == 0 && !pattern.empty()) pattern.back() = alphabet[random() % alphabet.size()];
        // Starts at the beginning, ahead of the place the pattern was cut from, exactly on it, and
        // at the end of the text.
        for (std::size_t from : {std::size_t{0}, start / 2, start, text.size()}) {
            EXPECT_EQ(scan::find(text, pattern, from), std::string_view(text).find(pattern, from))
                << "text '" << text << "' pattern '" << pattern << "' from " << from;
            EXPECT_EQ(scan::findIgnoringCase(text, pattern, from), plainFindIgnoringCase(text, pattern, from))
                << "text '" << text << "' pattern '" << pattern << "' from " << from;
            EXPECT_EQ(scan::findChar(text, pattern.front(), from), std::string_view(text).find(pattern.front(), from))
                << "text '" << text << "' character '" << pattern.front() << "' from " << from;
        }
    }
}

// The closing tags the splitter looks for, all at once, against one search per tag.
TEST(TextScanSearch, EachPatternIsFoundWhereItsOwnSearchFindsIt) {
    std::mt19937 random(8);
    // Includes closing tags without their final characters, so a search that stops comparing early
    // would report them.
    const std::string pieces[] = {"</NFe>", "</nfeProc>", "</procNFe>", "</NF",  "</nfe",     "</p",    "<",
                                  "/",      "x",          "\r\n",       "</NFe", "</procNFe", "</NFe>", "</n>"};
    const std::vector<std::string_view> patterns = {"</NFe>", "</nfeProc>", "</procNFe>", "</n>"};
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        // The start may equal the text length, where each result must be npos.
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        // Repeats the search with the first one, two, three and four patterns, so each list length
        // is covered.
        for (std::size_t taken = 1; taken <= patterns.size(); ++taken) {
            // One slot per pattern, in the same order as the patterns.
            std::vector<std::size_t> found(taken);
            scan::findEach(text, std::span(patterns.data(), taken), found, from);
            // Each slot is checked by itself: a hit for one pattern must not end the search for
            // the others, and an absent one must give npos.
            for (std::size_t i = 0; i < taken; ++i)
                EXPECT_EQ(found[i], std::string_view(text).find(patterns[i], from))
                    << "text '" << text << "' pattern " << patterns[i] << " of " << taken << " from " << from;
        }
    }
}

} // namespace
