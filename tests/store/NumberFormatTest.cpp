/*
 * Checks how numbers are written and read under a Brazilian and an American locale: general
 * format, parsing, grouped fixed-point amounts and currency. Both formatters are shared constants,
 * and the expected strings differ mainly in the decimal and grouping signs.
 */
#include "store/listing/NumberFormat.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

using gondar::store::NumberFormat;

namespace {
const NumberFormat brazil(QLocale(QLocale::Portuguese, QLocale::Brazil));
const NumberFormat us(QLocale(QLocale::English, QLocale::UnitedStates));
} // namespace

// Fifteen digits hide binary noise: 0.3 - 0.1 is 0.19999999999999998 and prints as 0,2. A value of
// 15 whole digits stays plain, while 1e15 needs 16 and switches to an exponent.
TEST(NumberFormat, GeneralFormatUsesFifteenSignificantDigits) {
    const struct {
        double value;
        const char* brazilian;
        const char* american;
    } cases[] = {
        {2.5, "2,5", "2.5"},          {5, "5", "5"},
        {0.3 - 0.1, "0,2", "0.2"},    {-11, "-11", "-11"},
        {1234567.125, "1234567,125", "1234567.125"}, {0.0001, "0,0001", "0.0001"},
        {0.000001, "1E-6", "1E-6"},   {1e15, "1E15", "1E15"},
        {123456789012345.0, "123456789012345", "123456789012345"}, {0, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brazil.general(c.value), c.brazilian) << c.value;
        EXPECT_EQ(us.general(c.value), c.american) << c.value;
    }
}

// A Qt application takes the C library's locale from the environment; under a Portuguese one printf writes
// "2,5e+00", which must not leak into the digits.
TEST(NumberFormat, TheProcessNumericLocaleChangesNothing) {
    // Copied into a string because the next setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8")) GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine";
    const std::string brazilian = brazil.general(1234567.125), american = us.general(-0.0001);
    const std::string tiny = brazil.general(0.000001);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(brazilian, "1234567,125");
    EXPECT_EQ(american, "-0.0001");
    EXPECT_EQ(tiny, "1E-6");
}

// Grouping signs are refused, so 1.234,5 gives no value even in the Brazilian format; spaces
// around the number are accepted.
TEST(NumberFormat, ParsesOnlyPlainNumbersInTheLocaleFormat) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"3", 3.0},     {" 2,5 ", 2.5},  {"-0,5", -0.5}, {"+7", 7.0},       {"1,5E3", 1500.0}, {",5", 0.5},
        {"5,", 5.0},    {"", {}},        {"   ", {}},     {"abc", {}},       {"1.5", {}},       {"1.234,5", {}},
        {"1,2,3", {}},  {"1E", {}},      {"-", {}},      {"12abc", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(brazil.parse(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(us.parse("2.5"), 2.5);
    EXPECT_EQ(us.parse("2,5"), std::nullopt);
}

// The integer carries four implied decimals: 1250 is 0,1250 and becomes 0,13, where rounding half
// to even would give 0,12. 9999999950 is 999999.9950 and carries up to 1,000,000.00.
TEST(NumberFormat, GroupedAmountsRoundHalfAwayFromZero) {
    EXPECT_EQ(brazil.grouped(12345000000, 2), "1.234.500,00");
    EXPECT_EQ(brazil.grouped(12345000000, 3), "1.234.500,000");
    EXPECT_EQ(brazil.grouped(1250, 2), "0,13");
    EXPECT_EQ(brazil.grouped(-1250, 2), "-0,13");
    EXPECT_EQ(brazil.grouped(0, 2), "0,00");
    EXPECT_EQ(us.grouped(9999999950, 2), "1,000,000.00");
}

TEST(NumberFormat, CurrencyForDisplayAndForEditing) {
    // Looks for the amount and the symbol separately, so the spacing between them is left open.
    EXPECT_NE(brazil.currency(1234.5).find("1.234,50"), std::string::npos);
    EXPECT_NE(brazil.currency(1234.5).find("R$"), std::string::npos);
    EXPECT_EQ(brazil.currencyEdit(1234.5), "1234,50");
    EXPECT_EQ(us.currencyEdit(-0.125), "-0.13");
}
