// The key list: which key a typed text adds, when it is long enough to add as it changes, what is said through
// the progress, and the check digit.
#include "web/download/KeyList.h"
#include "CaseNames.h"
#include "WebFixture.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

// A key from an issuer with an alphanumeric CNPJ (check digit worked out in tests/nfe/AlphanumericCnpjTest.cpp).
const std::string kLettersKey = "35180812ABC34501DE35550010000476491552806940";

// One call of `addKey`: `before` is the list going in, `after` the list it must leave, and `said`
// every progress line in order. The expected return value has no field, as the test derives it
// from the two list sizes.
struct AddCase {
    const char* about;
    std::vector<std::string> before;
    std::string typed;
    std::vector<std::string> after;
    std::vector<std::string> said;
};

// The cases pin that no minimum length applies ("12-34" becomes "1234", and "abc" even adds an
// empty key) and that a failed check digit adds a second line without stopping the add.
const AddCase kCases[] = {
    {"digits are added", {}, kKey, {kKey}, {"Chave Add: " + kKey}},
    {"blanks and dots leave only the digits",
     {"1"},
     "4221 1275.2775.2500.0178.5500.3000.0276.7713.6821.2013",
     {"1", kKey},
     {"Chave Add: " + kKey}},
    {"a short key is added", {}, "12-34", {"1234"}, {"Chave Add: 1234"}},
    {"a text without digits adds an empty key", {}, "abc", {""}, {"Chave Add: "}},
    {"an alphanumeric key keeps its letters",
     {},
     "NFe 3518 0812 ABC3 4501 DE35 5500 1000 0476 4915 5280 6940",
     {kLettersKey},
     {"Chave Add: " + kLettersKey}},
    {"a known key is only said", {kKey}, kKey, {kKey}, {"Já existe: " + kKey}},
    {"a wrong check digit still adds, with a warning",
     {},
     kBadCheckDigitKey,
     {kBadCheckDigitKey},
     {"Chave Add: " + kBadCheckDigitKey,
      "Aviso: o dígito verificador da chave " + kBadCheckDigitKey + " não confere; confira a chave antes de baixar."}},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `AddCase`.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.about;
}

class AddKey : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddKey, AppendsTheKeyOnceAndSaysSo) {
    const AddCase& c = GetParam();
    // A copy, because `addKey` changes the list in place and the parameter is const.
    auto keys = c.before;
    RecordedProgress progress;
    // A list growing from {"1"} to two keys expects true; a known key leaves one before and one
    // after, so false.
    EXPECT_EQ(web::addKey(keys, c.typed, progress), c.after.size() > c.before.size());
    EXPECT_EQ(keys, c.after);
    EXPECT_EQ(progress.lines, c.said);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddKey, ::testing::ValuesIn(kCases), namedBy([](const AddCase& c) { return c.about; }));

TEST(KeyText, FortyFourCharactersCompleteAKeyWhateverTheyAre) {
    EXPECT_FALSE(web::completesKey(kKey.substr(0, 43)));
    EXPECT_TRUE(web::completesKey(kKey));
    EXPECT_TRUE(web::completesKey(std::string(44, '.')));
    // Characters count, not bytes: a test for at least 44 bytes would accept this text.
    EXPECT_FALSE(web::completesKey("ççççççççççççççççççççççççççççççççççççççççççç")); // 43 characters in 86 bytes
}

TEST(KeyCheckDigit, GenuineKeyPassesAndEveryOtherLastDigitFails) {
    EXPECT_TRUE(web::hasValidCheckDigit(kKey));
    EXPECT_TRUE(web::hasValidCheckDigit(kLettersKey));
    // The genuine key ends in 0, so only the check digit differs here.
    EXPECT_FALSE(web::hasValidCheckDigit(kLettersKey.substr(0, 43) + "1"));
    // Tries the nine digits that are not the genuine last one, each behind the same 43 characters.
    for (char last = '0'; last <= '9'; ++last) {
        if (last == kKey.back()) continue;
        EXPECT_FALSE(web::hasValidCheckDigit(kKey.substr(0, 43) + last)) << last;
    }
}

} // namespace
