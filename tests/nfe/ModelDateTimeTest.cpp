/*
 * Pins down how dates and times become one floating-point number: the whole part counts days from
 * 30 December 1899 and the fraction is the share of the day gone by. Encoding is checked against
 * known values, decoding as its inverse, and formatting as ISO text. Impossible dates and times
 * must raise std::invalid_argument, with one message for dates and another for times.
 */
#include "nfe/model/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace gondar::nfe;

namespace {

TEST(ModelDateTime, CountsDaysFrom30December1899) {
    EXPECT_EQ(encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(encodeDate(1900, 1, 1), 2);
    EXPECT_EQ(encodeDate(2023, 7, 20), 45127);
    EXPECT_EQ(encodeDate(1899, 12, 29), -1);
    EXPECT_EQ(encodeTime(12, 0, 0), 0.5);
    // 18:00 is 18/24 = 0.75 of a day, added to day 45127. Halves and quarters are exact in binary,
    // so plain equality is enough here.
    EXPECT_EQ(encodeDateTime(2023, 7, 20, 18, 0, 0), 45127.75);
}

TEST(ModelDateTime, DecodesWhatItEncodes) {
    const DateTimeParts cases[] = {
        {2023, 7, 20, 10, 15, 30, 0}, {2000, 2, 29, 23, 59, 59, 999}, {1899, 12, 29, 6, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0},        {9999, 12, 31, 23, 59, 59, 0},  {2024, 12, 31, 0, 0, 1, 0},
    };
    // The cases sit on edges: a leap day, the last millisecond of a day, a day before the epoch,
    // and the years 1 and 9999.
    for (const DateTimeParts& c : cases) {
        const DateTimeParts back =
            decodeDateTime(encodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.millisecond, c.millisecond);
    }
}

// Before the epoch the fraction points away from zero: 29 December is -1 and 06:00 is 0.25, so the
// result is -1 - 0.25 = -1.25. Plain addition would give -0.75, so code that splits such a value
// must use the size of the fraction, not its sign.
TEST(ModelDateTime, TimeBeforeTheEpochIsSubtracted) {
    EXPECT_EQ(encodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(formatIsoDateTime(-1.25), "1899-12-29T06:00:00");
}

TEST(ModelDateTime, FormatsAsIsoText) {
    EXPECT_EQ(formatIsoDateTime(0), "1899-12-30T00:00:00");
    EXPECT_EQ(formatIsoDateTime(encodeDateTime(2023, 7, 20, 10, 15, 30)), "2023-07-20T10:15:30");
    // A fraction a hair below midnight rounds to the next day rather than to 24:00:00.
    EXPECT_EQ(formatIsoDateTime(45127.9999999999), "2023-07-21T00:00:00");
}

TEST(ModelDateTime, RejectsImpossibleDates) {
    struct Case {
        int year, month, day;
    };
    // 2023 and 1900 are not leap years, the latter because it divides by 100 but not by 400. Years
    // 0 and 10000 lie one step outside the range that the round trip above accepts.
    const Case cases[] = {{2023, 13, 1}, {2023, 0, 1}, {2023, 2, 29}, {1900, 2, 29},
                          {2023, 4, 31}, {2023, 1, 0}, {0, 1, 1},     {10000, 1, 1}};
    for (const Case& c : cases) {
        try {
            encodeDate(c.year, c.month, c.day);
            ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid argument to date encode");
        }
    }
}

TEST(ModelDateTime, RejectsImpossibleTimes) {
    struct Case {
        int hour, minute, second, millisecond;
    };
    // Most rows are one step past a limit. 24:00:00 is refused too, so the end of a day has to be
    // written as 00:00:00 of the next.
    const Case cases[] = {{24, 0, 0, 0}, {25, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
    for (const Case& c : cases) {
        try {
            encodeTime(c.hour, c.minute, c.second, c.millisecond);
            ADD_FAILURE() << c.hour << ":" << c.minute << ":" << c.second;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid argument to time encode");
        }
    }
}

} // namespace
