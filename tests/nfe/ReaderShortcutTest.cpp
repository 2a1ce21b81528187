// The reader's shortcuts give what the long way gives: Currency straight from the digits of a decimal field against
// rounding its double, and the whole-text code page conversions against converting one character at a time.
#include "nfe/model/Currency.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/FieldConversion.h"
#include "nfe/text/Cp1252.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

using namespace gondar::nfe;

namespace {

// Sets each fast conversion against a slower one on chosen and on random input, and asks only that
// both agree. For money the slow way parses the text to a double with decimalField and rounds it
// with Currency::fromDouble; an overflow there counts as zero. Code page text is compared with the
// table conversion, and the reduction to ANSI is compared with itself, fed one UTF-8 sequence at a
// time.
Currency currencyTheLongWay(const std::string& text) {
    try {
        return Currency::fromDouble(decimalField(text));
    } catch (const std::overflow_error&) {
        // currencyField is therefore expected to answer zero for a number that is too large, not
        // to throw.
        return Currency{};
    }
}

TEST(ReaderShortcut, CurrencyFromDigitsMatchesRoundingTheDouble) {
    // Many cases sit on a rounding edge: "0.00005" is half of the smallest unit, and its double
    // lies slightly to one side of that half, which the digit route has to reproduce. Others have
    // more digits than a double can hold, two kinds of separator, long runs of leading zeros, or
    // no digits at all.
    for (const char* text : {"0.00005",
                             "0.00015",
                             "0.00025",
                             "0.000050",
                             "0.000051",
                             "-0.00005",
                             "-0.00015",
                             "2.50005",
                             "1.234,56",
                             "1,234.56",
                             "99999999999999.9999",
                             "999999999999999",
                             "12345678901234.5",
                             "0.0000999999999999999",
                             "123456789012.34567",
                             ".5",
                             "5.",
                             "+5",
                             "-0",
                             "00000000000000000000001.5",
                             "1e3",
                             "1.5E-2",
                             "0.1234500000000000000001",
                             "abc",
                             "0.00000000000000000000005",
                             "0.000000000000000000000000000001",
                             "1.000.000,00",
                             "-",
                             "+",
                             ".",
                             ",",
                             "1,2,3.4,5",
                             "000000000000000000000000000000001.5",
                             "-0.0",
                             "123456789012345678",
                             "1234567890123.45",
                             "99999999999999.99995",
                             " 7 "})
        EXPECT_EQ(currencyField(text), currencyTheLongWay(text)) << text;
}

TEST(ReaderShortcut, CurrencyFromDigitsMatchesRoundingTheDoubleOnRandomTexts) {
    // The seed is fixed, so a failing text turns up again on the next run.
    std::mt19937 random(4711);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (random() % 4 == 0) text += "-+ "[random() % 3];
        const int wholeDigits = static_cast<int>(random() % 17);
        // About 40 percent of these digits are zeros (1/3 + 2/3 * 1/10), which makes leading zeros
        // frequent.
        for (int i = 0; i < wholeDigits; ++i)
            text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        // One text in five gets no separator here, so the fraction digits below lengthen the whole
        // part, up to 16 + 25 = 41 digits, far into overflow.
        if (random() % 5 != 0) text += ".,"[random() % 2];
        const int fractionDigits = static_cast<int>(random() % 26);
        // Five of the 13 choices are '5' and three are '9', which favours ties and carries that
        // run through several digits.
        for (int i = 0; i < fractionDigits; ++i)
            text += "0123455555999"[random() % 13];
        // One text in twenty gets a further separator with digits behind it, as in "1.5,27".
        if (random() % 20 == 0) text += ".,"[random() % 2] + std::to_string(random() % 1000);
        EXPECT_EQ(currencyField(text), currencyTheLongWay(text)) << text;
    }
}

TEST(ReaderShortcut, Windows1252ToUtf8MatchesTheCharacterTable) {
    std::string everyByte;
    // Starts at 1, so NUL is left out. The counter is an int because an unsigned char could never
    // reach 256.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    // Covers text that is all ASCII, empty, or changes from high bytes to ASCII and back.
    // "\xE7\xE3o" grows from three bytes to five.
    for (const std::string& text : {everyByte, std::string("plain ascii only, longer than eight"),
                                    std::string("\xE7\xE3o"), std::string(""), everyByte + "tail" + everyByte})
        EXPECT_EQ(ansiToUtf8(text), gondar::text::cp1252ToUtf8(text));
}

// Reduction of a whole text against reducing each UTF-8 sequence on its own.
std::string reduceOneByOne(const std::string& utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        // Called only to move pos past one sequence; the decoded character is not used. The loop
        // ends only because pos also advances on malformed bytes.
        gondar::text::decodeUtf8(utf8, pos);
        out += reduceToAnsi(utf8.substr(start, pos - start));
    }
    return out;
}

TEST(ReaderShortcut, ReductionOfAWholeTextMatchesCharacterByCharacter) {
    std::mt19937 random(99);
    // Whole sequences of one to four bytes are mixed with cut-off and stray ones. Neighbours can
    // join up: "\xC3" followed by "\x80" is a valid two-byte character, so both sides must agree
    // on where a sequence ends.
    const std::string pieces[] = {"a",    "<det>", "\xC3\xA7", "\xC5\x91", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                  "\xC3", "\x80",  "\xFF",     "\xE2\x82", "12345678",     "\xEF\xBB\xBF"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        EXPECT_EQ(reduceToAnsi(text), reduceOneByOne(text));
    }
}

} // namespace
