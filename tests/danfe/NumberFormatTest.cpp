#include "danfe/data/NumberFormat.h"

#include <climits>
#include <gtest/gtest.h>

using namespace gondar::danfe;

namespace {

TEST(FormatarValorBr, WritesExactDecimalsWithBrazilianSeparators) {
    struct Case {
        std::int64_t units;
        int scale;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {12'345'000, 4, ",0.00", "1.234,50"},
        {0, 4, ",0.00", "0,00"},
        {12'345'000, 4, "", "1.234,50"},                // no pattern means ",0.00"
        {123'456'789'000, 4, ",0.00", "12.345.678,90"}, // several groups
        {9'999'950, 4, ",0.00", "1.000,00"},            // carry through every digit
        {12'345, 4, ",0.00", "1,23"},
        {12'350, 4, ",0.00", "1,24"}, // halfway goes away from zero
        {-12'350, 4, ",0.00", "-1,24"},
        {-40, 4, ",0.00", "0,00"}, // no sign on a value that rounds to zero
        {-1'234'567'800, 4, ",0.00", "-123.456,78"},
        {12'345, 4, ",0.000", "1,235"},
        {12'345, 4, ",0.0000", "1,2345"},
        {5, 0, ",0.000", "5,000"},      // more decimals than the value holds
        {12'345'000, 4, "0", "1235"},   // no thousands, no decimals
        {999'999, 4, "0.00", "100,00"}, // decimals without thousands
        {7, 4, ",0.00", "0,00"},        // fewer digits than decimals
        {LLONG_MIN, 4, ",0.00", "-922.337.203.685.477,58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatarValorBr(ExactDecimal{c.units, c.scale}, c.pattern), c.expected)
            << c.units << " scale " << c.scale << " pattern " << c.pattern;
}

TEST(FormatarValorBr, TakesFloatsAtTheirShortestDecimalForm) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, ",0.00", "1.234,50"},
        {0.0, ",0.00", "0,00"},
        {1.005, ",0.00", "1,01"}, // binary 1.00499999... still prints as written
        {2.675, ",0.00", "2,68"},
        {0.1 + 0.2, ",0.00", "0,30"},
        {1e15, ",0.00", "1.000.000.000.000.000,00"},
        {-0.001, ",0.00", "0,00"},
        {12.3456789012, ",0.0000", "12,3457"},
        {-7.5, "0", "-8"},
        {25.0, "", "25,00"},
        {98765432.1234, ",0.0000", "98.765.432,1234"}, // exact at four places, wide
        {123456789012.5, ",0.00", "123.456.789.012,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatarValorBr(c.value, c.pattern), c.expected) << c.value << " pattern " << c.pattern;
}

TEST(FormatarQuantidadeBr, KeepsTheDecimalsAQuantityHasUpToTheLimit) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {12.0, "12"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {1234567.125, "1.234.567,125"},
        {0.123456, "0,1235"}, // rounded at the limit
        {9.99995, "10,0000"}, // the carry reaches the integer digits
        {0.00001, "0,0000"},  // not scientific notation
        {-0.00001, "0,0000"}, // no sign on what rounds to zero
        {1e20, "100.000.000.000.000.000.000"},
        {0.1 + 0.2, "0,3000"}, // 0.30000000000000004 at its shortest
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatarQuantidadeBr(c.value, 4), c.expected) << c.value;
}

TEST(MascaraCasas, BuildsThePatternForTheNumberOfDecimals) {
    EXPECT_EQ(MascaraCasas(2), ",0.00");
    EXPECT_EQ(MascaraCasas(4), ",0.0000");
    EXPECT_EQ(MascaraCasas(1), ",0.0");
    EXPECT_EQ(MascaraCasas(0), "0");
    EXPECT_EQ(MascaraCasas(-3), "0");
}

} // namespace
