/*
 * Checks money rounding in two forms: amounts held as doubles, brought to four decimals, and
 * products of integers in ten-thousandths, brought to whole cents. roundCurrency and toStoredValue
 * have to agree on the same amounts, while toTenThousandths and productInCents give an empty
 * result when the answer does not fit 64 bits.
 */
#include "store/listing/CurrencyRounding.h"
#include "store/listing/Representation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gondar::store;

// 2.72875 is 27287.5 ten-thousandths and becomes 27288, so 2.7288; the negative amount mirrors it.
// Many of these halves have no exact double, so scaling the binary value could fall just under the
// half and round the wrong way.
TEST(CurrencyRounding, HalfwayAmountsRoundAwayFromZeroOnTheirDecimalText) {
    const struct {
        double amount;
        double stored;
    } cases[] = {
        {2.7287500, 2.7288},
        {12.1932500000, 12.1933},
        {-2.72875, -2.7288},
        {1.00005, 1.0001},
        {0.00005, 0.0001},
        {1.23456789, 1.2346},
        {0.00004999, 0.0},
        {2.5, 2.5},
        {1234.56785, 1234.5679},
        {-0.00005, -0.0001},
        {99999999999.99995, 100000000000.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundCurrency(c.amount), c.stored) << c.amount;
        EXPECT_EQ(toStoredValue(Value(c.amount), {FieldKind::Currency}).asDouble(), c.stored) << c.amount;
    }
    // A whole amount is expected back as an integer value, not as a double.
    EXPECT_EQ(toStoredValue(Value(12.0), {FieldKind::Currency}), Value(std::int64_t{12}));
}

TEST(CurrencyRounding, AmountsBeyondTheRangeHaveNoTenThousandths) {
    // The largest 64-bit integer ends in 5807, so the limit is 922337203685477.5807. Doubles of
    // this size are 0.125 apart: .5 is the last that fits and .625 the first that does not.
    EXPECT_EQ(toTenThousandths(922337203685477.5), std::optional<std::int64_t>(9223372036854775000));
    EXPECT_EQ(toTenThousandths(-922337203685477.5), std::optional<std::int64_t>(-9223372036854775000));
    EXPECT_EQ(toTenThousandths(922337203685477.625), std::nullopt);
    EXPECT_EQ(toTenThousandths(1e300), std::nullopt);
    EXPECT_EQ(toTenThousandths(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(toTenThousandths(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(roundCurrency(1e20), 1e20); // stored as it is, never wrapped
    // The smallest positive double rounds to zero, which is a valid result and not a missing one.
    EXPECT_EQ(toTenThousandths(5e-324), std::optional<std::int64_t>(0));
}

// A quantity times a unit price, both in ten-thousandths, to the cent: half a cent goes away from zero on the exact
// product, whatever the sign; a double product would give -487,30 for the first case.
TEST(CurrencyRounding, AProductRoundsOnceToTheCentHalfAwayFromZero) {
    const struct {
        // Both factors carry a scale of 10,000, so their product is divided by 1,000,000 to reach
        // cents: 2380000 × 20475 = 48,730,500,000 gives 48730.5, then 48731.
        std::int64_t quantity, unitPrice, cents;
    } cases[] = {
        {-2380000, 20475, -48731}, // -238 × 2,0475 = -487,305
        {2380000, 20475, 48731},
        {2380000, -20475, -48731},
        {10000, 50, 1},       // 1 × 0,005
        {-10000, 50, -1},     // -0,005
        {10000, 49, 0},       // 0,0049
        {-10000, 49, 0},      // no negative zero
        {30000, 3350, 101},   // 3 × 0,335 = 1,005
        {-30000, 3350, -101}, //
        {5000, 10050, 50},    // 0,5 × 1,005 = 0,5025
        {15000, 10050, 151},  // 1,5 × 1,005 = 1,5075
        {10001, 50, 1},       // 1,0001 × 0,005 = 0,0050005
        {9999, 50, 0},        // 0,9999 × 0,005 = 0,0049995
        {1, 1, 0},
        {0, 999999, 0},
        {123456789, 123456789, 15241578750}, // 12.345,6789 × 12.345,6789 = 152.415.787,50190521
        {-123456789, 123456789, -15241578750},
    };
    for (const auto& c : cases)
        EXPECT_EQ(productInCents(c.quantity, c.unitPrice), std::optional<std::int64_t>(c.cents))
            << c.quantity << " × " << c.unitPrice;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // A factor of 10000 is a price of 1, so the result is the quantity over 100. The remainders, 7
    // and 8, are below half, so truncating division gives the same cents.
    EXPECT_EQ(productInCents(kMax, 10000), std::optional<std::int64_t>(kMax / 100)); // the last whole cents
    EXPECT_EQ(productInCents(kMin, 10000), std::optional<std::int64_t>(kMin / 100));
    // A price of 100 gives back the quantity unchanged, although the product on the way is a
    // million times larger than 64 bits can hold.
    EXPECT_EQ(productInCents(kMax, 1000000), std::optional<std::int64_t>(kMax));
    EXPECT_EQ(productInCents(kMin, 1000000), std::optional<std::int64_t>(kMin)); // its magnitude is one more
    EXPECT_EQ(productInCents(kMax, kMax), std::nullopt);                         // beyond 64 bits of cents
    EXPECT_EQ(productInCents(kMin, kMin), std::nullopt);
}
