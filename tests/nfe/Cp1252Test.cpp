/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions.
 */
#include "nfe/text/Cp1252.h"

#include <gtest/gtest.h>

using namespace gondar::text;

TEST(Cp1252, RoundTripsEveryAssignedByte) {
    // The five bytes to which Windows-1252 assigns no character are in this range too, so they
    // must also survive the round trip.
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Cp1252, MapsTheHighControlRangeToWindowsCharacters) {
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(cp1252ToUtf8("\xB4"), "\xC2\xB4");      // acute accent
    EXPECT_EQ(cp1252ToUtf8("a\xE7\xFA"), "a\xC3\xA7\xC3\xBA"); // açú
}

TEST(Cp1252, ReplacesWhatTheCodePageLacksAndMalformedBytes) {
    EXPECT_EQ(utf8ToCp1252("\xE2\x84\x96"), "?"); // numero sign U+2116
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");       // truncated sequence
    // Each malformed byte gives its own question mark.
    EXPECT_EQ(utf8ToCp1252("\xC0\x80"), "??");    // overlong NUL
}
