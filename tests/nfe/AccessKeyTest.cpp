/*
 * Tests how the 44-character NF-e access key is composed, checked and displayed, and how its
 * random numeric code is drawn. Most tests start from genuineDocument, alter one part, call
 * GerarChave and look at fixed offsets in the key. GerarChave also writes to the document, so the
 * tests check the stored Id, check digit and numeric code too. ScriptedRandom takes the place of
 * the real generator, which makes each draw predictable and countable.
 */
#include "nfe/key/AccessKey.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gondar::nfe;

namespace {

// Hands out scripted values and records each bound it was asked for.
class ScriptedRandom : public RandomSource {
public:
    // An empty script means that no draw is expected.
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    int below(int bound) override {
        // The bound is recorded before the script is checked, so a draw that fails still shows up
        // in bounds.
        bounds.push_back(bound);
        // One draw too many throws and so fails the test, instead of returning an invented value.
        if (values_.empty()) throw std::logic_error("random source exhausted");
        int value = values_.front();
        values_.pop_front();
        return value;
    }
    std::vector<int> bounds;

private:
    std::deque<int> values_;
};

// Keys of genuine authorised NF-e (the sample files are named after them).
const char* const GenuineKeys[] = {
    "35180834128745000152550010000476491552806942", "35180834128745000152550010000476781421693968",
    "35180834128745000152550010000474281920007498", "42211275277525000178550030000276771368212013",
    "42220575277525000178550030000292481295366801", "41170706117473000150550010000463202612756525",
};

// The first 43 characters are the input and the last one is the expected digit; subtracting '0'
// turns that character into its number.
TEST(AccessKey, CheckDigitOfGenuineKeys) {
    for (std::string key : GenuineKeys)
        EXPECT_EQ(accessKeyCheckDigit(key.substr(0, 43)), key.back() - '0') << key;
}

// The weighted sum is taken modulo 11. Remainders 0 and 1 give digit 0, the others 11 minus the
// remainder: a final 6 weighs 2, 12 leaves 1 and the digit is 0, while a final 1 gives 2 and so 9.
TEST(AccessKey, CheckDigitByRemainder) {
    const std::string zeros(42, '0');
    struct Case {
        std::string digits;
        int sum; // for the reader of the test: the weighted sum
        int digit;
    };
    const Case cases[] = {
        {zeros + "0", 0, 0},                       // remainder 0
        {zeros + "6", 12, 0},                      // remainder 1
        {zeros + "5", 10, 1},                      // remainder 10
        {zeros + "1", 2, 9},                       // remainder 2
        {"1" + std::string(42, '0'), 4, 7},        // the 43rd digit from the right weighs 4: weights restart after 9
        {std::string(35, '0') + "10000000", 9, 2}, // eighth from the right weighs 9
    };
    for (const Case& c : cases)
        EXPECT_EQ(accessKeyCheckDigit(c.digits), c.digit) << c.digits << " sum " << c.sum;
    // A lower-case letter is rejected rather than counted or skipped.
    EXPECT_THROW(accessKeyCheckDigit("12a4"), std::invalid_argument);
}

// A document whose key is the first genuine key above.
TNFe genuineDocument() {
    // The parts line up with the key as 35, 1808, 34128745000152, 55, 001, 000047649, 1 and
    // 55280694, followed by check digit 2. The issuer number is given with punctuation to show
    // that it is stripped.
    TNFe nfe;
    nfe.ide.cUF = 35;
    nfe.ide.dhEmi = encodeDateTime(2018, 8, 13, 17, 28, 10);
    nfe.emit.CNPJCPF = "34.128.745/0001-52";
    nfe.ide.mod = 55;
    nfe.ide.serie = 1;
    nfe.ide.nNF = 47649;
    nfe.ide.tpEmis = TTipoEmissao::teNormal;
    nfe.ide.cNF = 55280694;
    return nfe;
}

// The document already has a numeric code, so it must be kept and the random source left alone.
TEST(AccessKey, ComposesAndStoresTheKeyOfADocument) {
    TNFe nfe = genuineDocument();
    ScriptedRandom random({});
    EXPECT_EQ(GerarChave(nfe, random), GenuineKeys[0]);
    EXPECT_EQ(nfe.infNFe.Id, std::string("NFe") + GenuineKeys[0]);
    EXPECT_EQ(nfe.ide.cDV, 2);
    EXPECT_EQ(nfe.ide.cNF, 55280694);
    EXPECT_TRUE(random.bounds.empty());
}

TEST(AccessKey, DateNotSetGivesYearMonth9912) {
    TNFe nfe = genuineDocument();
    // A zero date is not an error. Counted in days from 30 December 1899 it falls in December 99,
    // which gives 9912.
    nfe.ide.dhEmi = 0;
    ScriptedRandom random({});
    EXPECT_EQ(GerarChave(nfe, random).substr(2, 4), "9912");
}

TEST(AccessKey, IssuerDigitsArePaddedToFourteen) {
    struct Case {
        const char* emitDocument;
        const char* avulsaCnpj;
        const char* expected;
    };
    const Case cases[] = {
        {"123.456.789-09", "", "00012345678909"}, // CPF issuer
        {"12345678909", "", "00012345678909"},
        {"34128745000152", "06117473000150", "06117473000150"}, // tax-office issue: the avulsa CNPJ
        {"", "", "00000000000000"},
    };
    // The CNPJ in avulsa takes precedence over the issuer's own when both are present. A CPF of 11
    // digits gets three zeros in front, and a missing number becomes fourteen zeros, so the key
    // keeps its 44 characters.
    for (const Case& c : cases) {
        TNFe nfe = genuineDocument();
        nfe.emit.CNPJCPF = c.emitDocument;
        nfe.avulsa.CNPJ = c.avulsaCnpj;
        ScriptedRandom random({});
        const std::string key = GerarChave(nfe, random);
        EXPECT_EQ(key.substr(6, 14), c.expected) << c.emitDocument;
        EXPECT_EQ(key.size(), 44u);
        EXPECT_EQ(accessKeyCheckDigit(key.substr(0, 43)), key.back() - '0');
    }
}

// A negative code asks for zeros, whereas zero asks for a random one. As the document is left
// holding 0, composing its key a second time would draw a code.
TEST(AccessKey, NumericCodeBelowZeroGivesZerosAndDrawsNothing) {
    for (int cNF : {-2, -1, -7}) {
        TNFe nfe = genuineDocument();
        nfe.ide.cNF = cNF;
        ScriptedRandom random({});
        const std::string key = GerarChave(nfe, random);
        EXPECT_EQ(key.substr(35, 8), "00000000") << cNF;
        EXPECT_EQ(nfe.ide.cNF, 0);
        EXPECT_TRUE(random.bounds.empty());
    }
}

TEST(AccessKey, NumericCodeZeroDrawsAvoidingTheNumberAndGuessableCodes) {
    TNFe nfe = genuineDocument();
    nfe.ide.cNF = 0;
    // The first five values are refused in turn: 0 and 11111111 are guessable, 47649 is the
    // invoice number, 1234567 reads 01234567 and 90123456 is a run that wraps past 9. The sixth,
    // 4242, is accepted and padded to eight digits.
    ScriptedRandom random({0, 11111111, 47649, 1234567, 90123456, 4242});
    const std::string key = GerarChave(nfe, random);
    EXPECT_EQ(key.substr(35, 8), "00004242");
    EXPECT_EQ(nfe.ide.cNF, 4242);
    EXPECT_EQ(random.bounds, std::vector<int>(6, 99999999));
    EXPECT_EQ(nfe.ide.cDV, accessKeyCheckDigit(key.substr(0, 43)));
}

// Guessable codes are the repeated digits and the ascending runs that wrap from 9 to 0, judged at
// eight digits. That is why 1234567 counts, as 01234567, while the nine-digit 123456789 does not.
TEST(AccessKey, GuessableCodes) {
    for (int code : {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999,
                     12345678, 23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567})
        EXPECT_TRUE(isGuessableNumericCode(code)) << code;
    for (int code : {1, 12345679, 11111112, 123456789, 99999998})
        EXPECT_FALSE(isGuessableNumericCode(code)) << code;
}

// Cutting each part to its width keeps the later ones at their offsets: 353 becomes 35, 1234
// becomes 123 and 300000001 becomes 30000000.
TEST(AccessKey, PartsLongerThanTheirWidthKeepTheirLeftmostDigits) {
    AccessKeyFields fields;
    fields.cUF = 353;
    fields.dhEmi = encodeDate(2024, 1, 5);
    fields.issuerDocument = "123456789012345";
    fields.mod = 555;
    fields.serie = 1234;
    fields.nNF = 1234567890;
    fields.tpEmis = TTipoEmissao::teOffLine;
    fields.cNF = 300000001;
    const std::string key = composeAccessKey(fields);
    EXPECT_EQ(key.substr(0, 43), "35"
                                 "2401"
                                 "12345678901234"
                                 "55"
                                 "123"
                                 "123456789"
                                 "9"
                                 "30000000");
}

TEST(AccessKey, NegativePartsGiveDigitsOnly) {
    AccessKeyFields fields;
    fields.cUF = -5;
    fields.nNF = -12;
    const std::string key = composeAccessKey(fields);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos) << key;
    EXPECT_EQ(key.substr(0, 2), "05");
    // The invoice number starts at 25, after widths 2, 4, 14, 2 and 3. The sign is dropped before
    // padding, so no minus reaches the key.
    EXPECT_EQ(key.substr(25, 9), "000000012");
}

TEST(AccessKey, DisplayFormGroupsOfFour) {
    EXPECT_EQ(formatAccessKeyForDisplay(GenuineKeys[0]), "3518 0834 1287 4500 0152 5500 1000 0476 4915 5280 6942");
    EXPECT_EQ(formatAccessKeyForDisplay("123456"), "1234 56");
    EXPECT_EQ(formatAccessKeyForDisplay(""), "");
}

TEST(AccessKey, ClockSeededGeneratorRepeatsForTheSameClockAndStaysInRange) {
    ClockSeededRandom a([] { return 20240105ULL; });
    ClockSeededRandom b([] { return 20240105ULL; });
    ClockSeededRandom other([] { return 20240106ULL; });
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int value = a.below(99999999);
        EXPECT_EQ(value, b.below(99999999));
        // The third generator is drawn only until the first difference is found, because the ||
        // stops there; up to that point it runs in step with the other two.
        differs = differs || value != other.below(99999999);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 99999999);
    }
    EXPECT_TRUE(differs);
}

} // namespace
