#include "store/listing/CurrencyRounding.h"
#include "store/listing/Representation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gondar::store;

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
    EXPECT_EQ(toStoredValue(Value(12.0), {FieldKind::Currency}), Value(std::int64_t{12}));
}

TEST(CurrencyRounding, AmountsBeyondTheRangeHaveNoTenThousandths) {
    EXPECT_EQ(toTenThousandths(922337203685477.5), std::optional<std::int64_t>(9223372036854775000));
    EXPECT_EQ(toTenThousandths(-922337203685477.5), std::optional<std::int64_t>(-9223372036854775000));
    EXPECT_EQ(toTenThousandths(922337203685477.625), std::nullopt);
    EXPECT_EQ(toTenThousandths(1e300), std::nullopt);
    EXPECT_EQ(toTenThousandths(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(toTenThousandths(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(roundCurrency(1e20), 1e20); // stored as it is, never wrapped
    EXPECT_EQ(toTenThousandths(5e-324), std::optional<std::int64_t>(0));
}
