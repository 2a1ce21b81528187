/*
 * Tests Currency, a fixed-point amount held as a 64-bit count of ten-thousandths. Doubles enter
 * through fromDouble, which rounds once to the nearest unit, with ties going to the even one;
 * after that, adding, comparing and printing work on whole units. The rounding cases run as a
 * parameterised suite, and the remaining tests cover range errors, printing and sums.
 */
#include "nfe/model/Currency.h"
#include "CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>

using gondar::nfe::Currency;

namespace {

// The expected result is given in units, so 10.5 is written 105000.
struct RoundingCase {
    double value;
    std::int64_t units;
};

// GoogleTest finds this by argument type and uses it to show a case in its messages.
void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.value << " -> " << c.units;
}

// Names must differ within a suite, so the prefix keeps -1.23456 apart from 1.23456.
const auto kRoundingCaseName = gondar::testing::namedBy(
    [](const RoundingCase& c) { return (c.value < 0 ? "minus" : "") + ::testing::PrintToString(c.value); });

class CurrencyRounding : public ::testing::TestWithParam<RoundingCase> {};

// Ties show the rule: 0.03125 is 312.5 units and goes down to 312, while 0.09375 is 937.5 and goes
// up to 938. The sign makes no difference to the size of the result.
TEST_P(CurrencyRounding, RoundsToNearestTenThousandthTiesToEven) {
    EXPECT_EQ(Currency::fromDouble(GetParam().value).units(), GetParam().units) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, CurrencyRounding,
                         ::testing::Values(RoundingCase{1.23456, 12346}, RoundingCase{-1.23456, -12346},
                                           RoundingCase{1.23454, 12345}, RoundingCase{10.5, 105000}, RoundingCase{0, 0},
                                           RoundingCase{1e-10, 0}, RoundingCase{0.00004999, 0},
                                           RoundingCase{0.00005001, 1}, RoundingCase{1050.0, 10500000},
                                           RoundingCase{900000000000000.0, 9000000000000000000}),
                         kRoundingCaseName);

// Exact binary ties (multiples of 1/32) and the decimal ties of a value read from text.
INSTANTIATE_TEST_SUITE_P(Ties, CurrencyRounding,
                         ::testing::Values(RoundingCase{0.03125, 312}, RoundingCase{0.09375, 938},
                                           RoundingCase{-0.03125, -312}, RoundingCase{-0.09375, -938},
                                           RoundingCase{0.00025, 2}, RoundingCase{0.00035, 4}, RoundingCase{0.00005, 0},
                                           RoundingCase{0.00015, 2}, RoundingCase{99.99995, 1000000},
                                           RoundingCase{123456789.12345, 1234567891234}),
                         kRoundingCaseName);

// The value is rounded on entry, so the fifth decimal cannot be recovered from the amount.
TEST(Currency, ValueReadAsCurrencyAndAsDoubleDiffer) {
    const double read = 1.23456;
    EXPECT_EQ(Currency::fromDouble(read).toDouble(), 1.2346);
    EXPECT_EQ(Currency::fromDouble(read).toString(), "1.2346");
    EXPECT_NE(Currency::fromDouble(read).toDouble(), read);
}

TEST(Currency, RejectsValuesOutsideItsRange) {
    // 1e15 would need 1e19 units, beyond the 64-bit limit of about 9.22e18.
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e15, -1e15, 1e300}) {
        // Catching by hand lets the message be checked along with the type; the ADD_FAILURE line
        // runs only if nothing was thrown.
        try {
            Currency::fromDouble(value);
            ADD_FAILURE() << "no error for " << value;
        } catch (const std::overflow_error& error) {
            EXPECT_STREQ(error.what(), "Currency value out of range");
        }
    }
}

TEST(Currency, PrintsExactlyFourDecimals) {
    struct Case {
        std::int64_t units;
        const char* text;
    };
    // The smallest value has no positive counterpart in 64 bits, so its digits cannot be had by
    // plain negation. For -5 the sign must survive although the whole part is 0.
    const Case cases[] = {{12346, "1.2346"},
                          {0, "0.0000"},
                          {-5, "-0.0005"},
                          {105000, "10.5000"},
                          {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
                          {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"}};
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromUnits(c.units).toString(), c.text);
}

TEST(Currency, SumsWithoutBinaryDrift) {
    Currency sum;
    // Ten additions of 0.1 in double end just below 1; here they are ten times 1000 units, exactly
    // 10000.
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromUnits(10000));
    EXPECT_EQ(Currency::fromDouble(0.1) + Currency::fromDouble(0.2), Currency::fromDouble(0.3));
    EXPECT_LT(Currency::fromDouble(-0.0001), Currency());
}

} // namespace
