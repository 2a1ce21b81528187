// What of a service's answer may be repeated in a message, and how deep an answer may nest before it is parsed.
#include "web/text/AnswerText.h"
#include "CaseNames.h"
#include "DeepJson.h"
#include "web/text/AnswerJson.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Runs tables of literal answers through answerExcerpt and jsonNestingDepth, then checks
// answerJson, whose error texts show both rules at work: too deep an answer is refused by its
// depth, and text that is not JSON is quoted cleaned. Each table row becomes a test of its own,
// named from its about text, so a failure names the case. The remaining tests cover limits and
// exceptions, which do not fit a table.
struct ExcerptCase {
    const char* about;
    std::string answer;
    std::string shown;
};

// Several literals are split because a hex escape takes as many hex digits as follow: "\x7Fb"
// would be one escape, not DEL and b. The C0 row gives its length since it holds a NUL; 11 counts
// its ten characters and the closing NUL, which must be dropped too.
const ExcerptCase kExcerpts[] = {
    {"plain ASCII", "erro interno", "erro interno"},
    {"accents kept", "Não há CPF válido: ação, pé, ü, €, 😀", "Não há CPF válido: ação, pé, ü, €, 😀"},
    {"tab and line breaks as spaces", "linha 1\r\nlinha\t2\n", "linha 1  linha 2 "},
    {"C0 controls",
     std::string("a\0b\x01\x07\x08\x0B\x0C\x1F"
                 "c",
                 11),
     "abc"},
    {"ESC sequences lose their ESC", "\x1B[2J\x1B]0;titulo\x07ok\x1B[31m", "[2J]0;titulook[31m"},
    {"DEL",
     "a\x7F"
     "b",
     "ab"},
    {"C1 controls (CSI as U+009B)",
     "a\xC2\x9B"
     "31m\xC2\x85"
     "b\xC2\x9F",
     "a31mb"},
    {"bidirectional overrides and line separators", "a\u202Eb\u2066c\u2069d\u200Fe\u2028f\u2029", "abcdef"},
    {"truncated sequence at the end", "ação\xC3", "ação"},
    {"truncated sequence in the middle", "a\xE2\x82z", "az"},
    {"lone continuation bytes",
     "a\x80\xBF"
     "b",
     "ab"},
    {"overlong slash (2 bytes)",
     "a\xC0\xAF"
     "b",
     "ab"},
    {"overlong ESC (2 bytes)",
     "a\xC1\x9B"
     "b",
     "ab"},
    {"overlong NUL (3 bytes)",
     "a\xE0\x80\x80"
     "b",
     "ab"},
    {"overlong (4 bytes)",
     "a\xF0\x80\x80\xAF"
     "b",
     "ab"},
    {"UTF-16 surrogate",
     "a\xED\xA0\x80"
     "b",
     "ab"},
    {"past U+10FFFF",
     "a\xF4\x90\x80\x80\xF5\x80"
     "b",
     "ab"},
    {"bytes never in UTF-8",
     "a\xFE\xFF"
     "b",
     "ab"},
    {"Latin-1 text", "S\xE3o Paulo", "So Paulo"},
};

class Excerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpt, DropsControlsAndInvalidUtf8AndKeepsText) {
    // The limit of 200 is longer than any row, so a difference here comes from the cleaning and
    // not from a cut.
    EXPECT_EQ(web::answerExcerpt(GetParam().answer, 200), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Answers, Excerpt, ::testing::ValuesIn(kExcerpts),
                         namedBy([](const ExcerptCase& c) { return c.about; }));

TEST(Excerpt, CountsCharactersAfterCleaning) {
    // The three dropped ESC bytes do not use up the limit of 3. The result has three characters
    // but five bytes, so a limit counted in bytes would fail here.
    EXPECT_EQ(web::answerExcerpt("\x1B\x1B\x1B"
                                 "ação",
                                 3),
              "açã");
    EXPECT_EQ(web::answerExcerpt(std::string(1000, 'x'), 200), std::string(200, 'x'));
    EXPECT_EQ(web::answerExcerpt("abc", 0), "");
}

struct DepthCase {
    const char* about;
    std::string json;
    std::size_t depth;
};

// The depth is the highest number of brackets open at once. In the row with the escaped backslash,
// { gives 1, the string ends after the second backslash, and [[ brings the depth to 3.
const DepthCase kDepths[] = {
    {"scalar", "42", 0},
    {"flat object", R"({"a":1,"b":"x"})", 1},
    {"company record", R"({"qsa":[{"nome":"A"}],"billing":{"free":true}})", 3},
    {"brackets inside strings", R"({"a":"[[[{{{"})", 1},
    {"escaped quote keeps the string open", R"({"a":"\"[[[["})", 1},
    {"escaped backslash closes it", R"({"a":"\\","b":[[1]]})", 3},
    {"closers never go below zero", "]]]][[1]]", 2},
    {"siblings do not add up", "[[1],[2],[3]]", 2},
};

class Depth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(Depth, CountsOnlyStructure) {
    EXPECT_EQ(web::jsonNestingDepth(GetParam().json, 100), GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Texts, Depth, ::testing::ValuesIn(kDepths),
                         namedBy([](const DepthCase& c) { return c.about; }));

TEST(Depth, StopsCountingPastTheLimitAndNeverRecurses) {
    // Counting ends at the limit plus one, so 33 means "more than 32" and not the real depth. The
    // second call has a limit high enough to count all million levels, which a recursive scan
    // could not do on a usual stack.
    EXPECT_EQ(web::jsonNestingDepth(nestedArrays(1'000'000), 32), 33u);
    EXPECT_EQ(web::jsonNestingDepth(nestedArrays(1'000'000), 2'000'000), 1'000'000u);
}

TEST(AnswerJson, TakesTheBoundAndRefusesOneLevelMoreBeforeParsing) {
    EXPECT_EQ(web::answerJson(nestedArrays(web::kMaxAnswerDepth), "CNPJ").dump(), nestedArrays(web::kMaxAnswerDepth));
    const std::string refusal = deepAnswerRefusal("CNPJ");
    // The unclosed brackets get the depth refusal and not the message for text that is not JSON,
    // which shows that the depth is checked before the parser runs.
    for (const std::string& deep : {nestedArrays(web::kMaxAnswerDepth + 1), nestedArrays(50'000),
                                    std::string(50'000, '[') /* not even JSON */, "{\"a\":" + nestedArrays(40) + "}"}) {
        try {
            web::answerJson(deep, "CNPJ");
            ADD_FAILURE() << "accepted a depth of " << web::jsonNestingDepth(deep, 100);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), refusal);
        }
    }
}

TEST(AnswerJson, NoJsonRepeatsTheStartOfTheAnswerCleaned) {
    try {
        // The ESC and the cut-off \xC3 disappear from the quoted text, while the printable rest of
        // the colour sequence, [31m, stays.
        web::answerJson("<html>\x1B[31mlogin\xC3</html>", "CPF");
        ADD_FAILURE() << "accepted HTML";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "A resposta do serviço de CPF não é JSON: <html>[31mlogin</html>");
    }
}

} // namespace
