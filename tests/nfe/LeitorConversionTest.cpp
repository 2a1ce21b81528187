// Conversions of field texts: whole integers with their error, integer and decimal fields, dates and times.
#include "CaseNames.h"
#include "nfe/reader/FieldConversion.h"
#include "nfe/reader/ReaderErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace gondar::nfe;

namespace {

// A leading blank, a leading zero and a minus sign are accepted, and both ends of the 32-bit range
// convert exactly. A trailing blank is not tolerated, as the error cases below show.
TEST(WholeInteger, AcceptsASignedNumberAndNothingElse) {
    EXPECT_EQ(parseWholeInteger("12"), 12);
    EXPECT_EQ(parseWholeInteger("01"), 1);
    EXPECT_EQ(parseWholeInteger(" -7"), -7);
    EXPECT_EQ(parseWholeInteger("2147483647"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would work in a wider type.
    EXPECT_EQ(parseWholeInteger("-2147483648"), -2147483647 - 1);
}

// One rejected text with the exact what() message expected for it, so a change of wording fails
// the test as well.
struct BadInteger {
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. PrintToString quotes and escapes the texts, which keeps an empty text or an unprintable
// byte visible in a failure.
void PrintTo(const BadInteger& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << ::testing::PrintToString(c.message);
}

class WholeIntegerError : public ::testing::TestWithParam<BadInteger> {};

TEST_P(WholeIntegerError, NamesTheText) {
    try {
        parseWholeInteger(GetParam().text);
        // Reached only if nothing was thrown. An exception of a type other than ConvertError
        // passes the handler and fails the test too, so the type is checked along with the
        // message.
        FAIL() << "no error for '" << GetParam().text << "'";
    } catch (const ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// "2147483648" is one above the largest int and gives the same message as a text with letters. In
// the last case the byte E7 comes back as C3 A7, its UTF-8 form, so the message is not a
// byte-for-byte copy of the input.
INSTANTIATE_TEST_SUITE_P(Conversion, WholeIntegerError,
                         ::testing::Values(BadInteger{"", "'' is not a valid integer value"},
                                           BadInteger{"1a", "'1a' is not a valid integer value"},
                                           BadInteger{"1 ", "'1 ' is not a valid integer value"},
                                           BadInteger{"2147483648", "'2147483648' is not a valid integer value"},
                                           BadInteger{"\xE7", "'\xC3\xA7' is not a valid integer value"}),
                         gondar::testing::namedBy([](const BadInteger& c) { return c.text; }));

struct IntegerCase {
    std::string text;
    int value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << c.value;
}

class IntegerField : public ::testing::TestWithParam<IntegerCase> {};

// Unlike parseWholeInteger, this conversion does not throw on these texts: characters that are not
// digits are dropped, and a text without digits or with too large a number gives 0.
TEST_P(IntegerField, KeepsOnlyTheDigits) {
    EXPECT_EQ(integerField(GetParam().text), GetParam().value);
}

// "01001-000" shrinks to 01001000 and reads as 1001000, and "-12" loses its sign. The last case
// shows that overflow depends on the value and not on the number of digits: many leading zeros
// before 42 still give 42, while 2147483648 gives 0.
INSTANTIATE_TEST_SUITE_P(Conversion, IntegerField,
                         ::testing::Values(IntegerCase{"", 0}, IntegerCase{"35", 35}, IntegerCase{"00000000", 0},
                                           IntegerCase{"-12", 12}, IntegerCase{"1.000", 1000},
                                           IntegerCase{"01001-000", 1001000}, IntegerCase{"abc", 0},
                                           IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", 0},
                                           IntegerCase{"000000000000000000042", 42}),
                         gondar::testing::namedBy([](const IntegerCase& c) { return c.text; }));

struct DecimalCase {
    std::string text;
    double value;
};

void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << c.value;
}

class DecimalField : public ::testing::TestWithParam<DecimalCase> {};

// The last separator wins whichever character it is, and earlier ones count as grouping.
// "1.050,00" and "1,050.00" both give 1050, but a lone point is decimal, so "1.234" is 1.234 where
// integerField would give 1234.
TEST_P(DecimalField, TakesTheLastSeparatorAsTheDecimalOne) {
    EXPECT_DOUBLE_EQ(decimalField(GetParam().text), GetParam().value) << GetParam().text;
}

// Blanks around the number are ignored, but one inside it makes the text invalid. Exponents are
// read, while "nan", "inf" and hexadecimal, which the C library's strtod would take, give 0, as
// does 1e999, which is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(Conversion, DecimalField,
                         ::testing::Values(DecimalCase{"10,5000", 10.5}, DecimalCase{"1.050,00", 1050},
                                           DecimalCase{"1,050.00", 1050}, DecimalCase{"1.234", 1.234},
                                           DecimalCase{"1.234.567", 1234.567}, DecimalCase{" -2,5 ", -2.5},
                                           DecimalCase{"+3", 3}, DecimalCase{"1e3", 1000}, DecimalCase{".5", 0.5},
                                           DecimalCase{"", 0}, DecimalCase{"abc", 0}, DecimalCase{"1e", 0},
                                           DecimalCase{"nan", 0}, DecimalCase{"inf", 0}, DecimalCase{"0x10", 0},
                                           DecimalCase{"1 000", 0}, DecimalCase{"1e999", 0}),
                         gondar::testing::namedBy([](const DecimalCase& c) { return c.text; }));

// Without a second argument a bad text gives 0, the same as a genuine zero. A caller that must
// tell them apart passes a fallback such as -1.
TEST(DecimalField, FallbackStandsForTextsThatDoNotConvert) {
    EXPECT_EQ(decimalField("", -1), -1);
    // The readable start "4." is not used: the text converts as a whole or not at all.
    EXPECT_EQ(decimalField("4.x", -1), -1);
    EXPECT_EQ(decimalField("4.00", -1), 4);
}

// A unit is a ten-thousandth. 1.23456 is 12345.6 units and rounds to 12346, and 1.050,00 is 1050
// times 10000, or 10,500,000 units. The separators follow the same rule as in decimalField.
TEST(CurrencyField, RoundsToFourPlacesAndTreatsOverflowAsNoNumber) {
    EXPECT_EQ(currencyField("1.23456"), Currency::fromUnits(12346));
    EXPECT_EQ(currencyField("1.050,00"), Currency::fromUnits(10'500'000));
    // A number too large for the type gives a default Currency instead of an exception or a
    // wrapped value.
    EXPECT_EQ(currencyField("99999999999999999999"), Currency{});
}

struct DateTimeCase {
    std::string text;
    TDateTime value;
};

void PrintTo(const DateTimeCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << c.value;
}

class DateTimeField : public ::testing::TestWithParam<DateTimeCase> {};

// The UTC offset is not applied. The same clock time with -03:00 and with +05:30 must give the
// same value, so shifting to UTC would break these cases.
TEST_P(DateTimeField, ReadsTheLocalTimeWritten) {
    EXPECT_DOUBLE_EQ(dateTimeField(GetParam().text), GetParam().value) << GetParam().text;
}

// Missing or unreadable seconds count as 0. The day-first form is accepted with a blank, a T or
// nothing between date and time, so the start of the time cannot be found by counting on a
// separator.
INSTANTIATE_TEST_SUITE_P(
    Conversion, DateTimeField,
    ::testing::Values(DateTimeCase{"", 0},
                      DateTimeCase{"2023-07-20T10:15:30-03:00", encodeDateTime(2023, 7, 20, 10, 15, 30)},
                      DateTimeCase{"2023-07-20T10:15:30+05:30", encodeDateTime(2023, 7, 20, 10, 15, 30)},
                      DateTimeCase{"2023-07-20T10:15", encodeDateTime(2023, 7, 20, 10, 15, 0)}, // no seconds
                      DateTimeCase{"2023-07-20T10:15:xx", encodeDateTime(2023, 7, 20, 10, 15, 0)},
                      DateTimeCase{"20/07/2023 10:15:30", encodeDateTime(2023, 7, 20, 10, 15, 30)},
                      DateTimeCase{"20/07/2023T10:15:30", encodeDateTime(2023, 7, 20, 10, 15, 30)},
                      DateTimeCase{"20/07/202310:15:30", encodeDateTime(2023, 7, 20, 10, 15, 30)}),
    gondar::testing::namedBy([](const DateTimeCase& c) { return c.text; }));

struct BadDate {
    std::string text;
    std::string message;
};

void PrintTo(const BadDate& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << ::testing::PrintToString(c.message);
}

class DateTimeFieldError : public ::testing::TestWithParam<BadDate> {};

// The handler takes std::exception because two kinds of error arrive here: a part that is no
// integer, and integers that form no valid date or time. The message tells which one it was.
TEST_P(DateTimeFieldError, GivesTheConversionOrEncodeError) {
    try {
        dateTimeField(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// An empty text is a valid zero date in the cases above, but a date with nothing after it fails on
// the empty hour. February 30 passes the integer step and fails only when the date is encoded, so
// days are checked against their month.
INSTANTIATE_TEST_SUITE_P(
    Conversion, DateTimeFieldError,
    ::testing::Values(BadDate{"2023-0x-20T10:15:30", "'0x' is not a valid integer value"},
                      BadDate{"2023-07-20", "'' is not a valid integer value"}, // a date where a time must follow
                      BadDate{"2023-13-20T10:15:30", "Invalid argument to date encode"},
                      BadDate{"2023-02-30T10:15:30", "Invalid argument to date encode"},
                      BadDate{"2023-07-20T25:15:30", "Invalid argument to time encode"},
                      BadDate{"hoje", "'hoje' is not a valid integer value"}),
    gondar::testing::namedBy([](const BadDate& c) { return c.text; }));

// Whatever follows the tenth character is ignored, so a full timestamp gives its date at midnight.
// An empty text gives 0.
TEST(DateField, ReadsTheFirstTenCharacters) {
    EXPECT_EQ(dateField(""), 0);
    EXPECT_DOUBLE_EQ(dateField("2023-08-20"), encodeDate(2023, 8, 20));
    EXPECT_DOUBLE_EQ(dateField("2023-08-20T23:00:00"), encodeDate(2023, 8, 20));
    // 32 is a readable integer, so the failure comes from encoding the date and has a different
    // type from the one below.
    EXPECT_THROW(dateField("2023-08-32"), std::invalid_argument);
    // The day-first form that dateTimeField accepts is refused here, because the parts are cut for
    // year, month and day and a slash ends up in one of them.
    EXPECT_THROW(dateField("20/08/2023"), ConvertError);
}

// An empty text gives 0, which is also the value of midnight. Hour 24 is readable but out of
// range, while "14h30" already fails as an integer, hence the two exception types.
TEST(TimeField, ReadsHoursMinutesAndSeconds) {
    EXPECT_EQ(timeField(""), 0);
    EXPECT_DOUBLE_EQ(timeField("14:30:15"), encodeTime(14, 30, 15));
    EXPECT_THROW(timeField("24:00:00"), std::invalid_argument);
    EXPECT_THROW(timeField("14h30"), ConvertError);
}

} // namespace
