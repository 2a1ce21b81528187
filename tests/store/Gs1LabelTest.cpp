// GS1 logistic labels as scanners type them, and the exact steps of counts made of tax units.
#include "store/conference/Gs1Label.h"
#include "store/conference/Gtin.h"
#include "store/conference/ScanAmount.h"

#include <gtest/gtest.h>

namespace {

using gondar::store::Gs1Failure;
using gondar::store::Gs1Label;
using gondar::store::LabelDate;

const std::string kGs = "\x1d";

struct LabelCase {
    std::string code;
    std::string gtin;
    bool contained;
    std::optional<std::int64_t> count;
    std::string lot;
    std::optional<LabelDate> expiry;
};

} // namespace

TEST(Gs1Label, ReadsTheSeparatorAndTheParenthesisedFormsWithOrWithoutTheSymbologyIdentifier) {
    const LabelCase cases[] = {
        // Fixed fields need no separator; the variable lot ends the string.
        {"]C1011789893114037317270125" "1010252024", "17898931140373", false, {}, "10252024", LabelDate{2027, 1, 25}},
        {"0117898931140373" "10L-7" + kGs + "17280712", "17898931140373", false, {}, "L-7", LabelDate{2028, 7, 12}},
        {"]d2" + kGs + "0207898931140192" "3720" + kGs + "10AB12", "07898931140192", true, 20, "AB12", {}},
        {"(02)07898931140192(37)20(10)AB12", "07898931140192", true, 20, "AB12", {}},
        {"]Q3(01)17898931140373 (17)270100 (10)X", "17898931140373", false, {}, "X", LabelDate{2027, 1, 0}},
        {"(01)97898931140935(30)12", "97898931140935", false, 12, "", {}},
        // AIs the dock does not use are read past by their lengths: SSCC, net weight, serial, production date.
        {"]C1" "00078989310000000010" "01178989311403733103001250" "11260101" "21SER9" + kGs + "10LOT" + kGs + "91X",
         "17898931140373", false, {}, "LOT", {}},
        {"]e0" "0117898931140373" "240ABC" + kGs + "70032601011200" "8008260101" + kGs + "10Z", "17898931140373",
         false, {}, "Z", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(gondar::store::looksLikeGs1(c.code));
        const auto result = gondar::store::readGs1Label(c.code);
        ASSERT_TRUE(std::holds_alternative<Gs1Label>(result)) << std::get<Gs1Failure>(result).reason;
        const auto& label = std::get<Gs1Label>(result);
        EXPECT_EQ(label.gtin, c.gtin);
        EXPECT_EQ(label.containedItems, c.contained);
        EXPECT_EQ(label.count, c.count);
        EXPECT_EQ(label.lot, c.lot);
        EXPECT_EQ(label.expiry, c.expiry);
    }
}

TEST(Gs1Label, RefusesWhatCannotBeReadWithTheReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"]C1" "0117898931140374" "10A", "dígito verificador errado em (01) 17898931140374"},
        // The separator after the count is missing: the lot runs into the count, which must be digits.
        {"]C1" "0207898931140192" "3720" "10AB12", "(37) deve ter só dígitos: 2010AB12"},
        // Without the separator after the lot the expiry is taken as part of it, and the lot grows too long.
        {"]C1" "0117898931140373" "10ABCDEFGHIJKLMNOPQRST" "17270125", "(10) longo demais; falta o separador depois dele?"},
        {"]C1" "0117898931140373" "17271332", "data inválida em (17): 271332"},
        {"]C1" "0117898931140373" "17270230", "data inválida em (17): 270230"},
        {"]C1" "0117898931140373" "26123", "AI desconhecido em 2612"},
        {"(01)17898931140373(99999)X", "AI desconhecido (99999)"},
        {"(01)1789893114037", "(01) deve ter 14 caracteres"},
        {"]C1" "011789893114037", "(01) incompleto"},
        {"]C1" "10ABC", "etiqueta sem GTIN (01) ou (02)"},
        {"]C1" "0117898931140373" "370", "quantidade zero em (37)"},
        {"]C1" "0117898931140373" "3712", "(37) sem (02)"},
        {"(01)17898931140373(01)17898931140373", "mais de um GTIN na etiqueta"},
        {"]C1", "etiqueta vazia"},
    };
    for (const auto& [code, reason] : cases) {
        SCOPED_TRACE(code);
        const auto result = gondar::store::readGs1Label(code);
        ASSERT_TRUE(std::holds_alternative<Gs1Failure>(result));
        EXPECT_EQ(std::get<Gs1Failure>(result).reason, reason);
    }
}

TEST(Gs1Label, PlainCodesAreNotLabels) {
    for (const std::string code : {"7898931140376", "17898931140373", "96385074", "]E07898931140376", "SEM GTIN"})
        EXPECT_FALSE(gondar::store::looksLikeGs1(code)) << code;
    EXPECT_EQ(gondar::store::withoutSymbologyIdentifier("]E07898931140376"), "7898931140376");
    const auto label = std::get<Gs1Label>(gondar::store::readGs1Label("0207898931140192" "3720" + kGs + "10AB"));
    EXPECT_EQ(gondar::store::humanReadable(label), "(02)07898931140192(37)20(10)AB");
}

TEST(Gs1Label, ACaseGtinWrapsTheItemsGtin13WithItsOwnCheckDigit) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"17898931140199", "7898931140192"}, // the genuine bale and unit of one item
        {"27898931140196", "7898931140192"}, {"87898931140198", "7898931140192"},
        {"07898931140192", std::nullopt}, // indicator 0: the item itself
        {"97898931140935", std::nullopt}, // indicator 9: a variable-measure item
        {"27898931140197", std::nullopt}, // bad check digit
        {"7898931140192", std::nullopt},
    };
    for (const auto& [code, wrapped] : cases)
        EXPECT_EQ(gondar::store::wrappedGtin13(code), wrapped) << code;
}

TEST(ScanAmount, CountsOfTaxUnitsStayExactStepAfterStep) {
    using gondar::store::ScanAmount;
    const auto many = [](ScanAmount amount, int times, bool add = true) {
        double count = 0;
        for (int i = 0; i < times; ++i)
            count = add ? gondar::store::addedTo(count, amount) : gondar::store::takenFrom(count, amount);
        return count;
    };
    const ScanAmount tenth{1, 60000, 600000};   // a bale of 6 for 60 units: one unit is 0,1 bale
    const ScanAmount third{1, 10000, 30000};    // 1 box for 3 units
    const ScanAmount twentieth{1, 120000, 2400000}; // 12 boxes for 240 units
    EXPECT_EQ(many(tenth, 10), 1.0);
    EXPECT_EQ(many(tenth, 3), 0.3); // the very double of "0,3", not 0.30000000000000004
    EXPECT_EQ(many(third, 3), 1.0);
    EXPECT_EQ(many(third, 300), 100.0);
    EXPECT_EQ(many(twentieth, 240), 12.0);
    EXPECT_EQ(gondar::store::takenFrom(1.0, tenth), 0.9);
    EXPECT_EQ(gondar::store::takenFrom(many(third, 2), third), gondar::store::shownDigits(1.0 / 3));
    EXPECT_EQ(gondar::store::addedTo(0.15, ScanAmount{}), 1.15);
    EXPECT_EQ((ScanAmount{20, 60000, 600000}.inCommercialUnits()), 2.0);
    // Adding ten tenths one by one with plain doubles would not give 1: the case this guards against.
    double drift = 0;
    for (int i = 0; i < 10; ++i)
        drift += 0.1;
    EXPECT_NE(drift, 1.0);
}
