/*
 * Pins down the text returned by the helpers that format phone numbers, postal codes, taxpayer
 * numbers and access keys for the DANFE, and by the padding, trimming and replacing functions
 * beneath them. Larger sets of cases sit in tables run by a loop, while the plain string functions
 * are checked one call at a time. The tests share no state and can run in any order.
 */
#include "danfe/data/TextFormat.h"
#include "danfe/data/PhoneFormat.h"

#include <gtest/gtest.h>

using namespace gondar::danfe;

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

// The count of digits, not the punctuation, picks the mask: 8 or 9 digits print without an area
// code, 10 or 11 with one, and 12 or 13 starting with 55 in the international form. So
// 55011987654321 loses the zero after 55 and prints as 55, 11, 98765, 4321.
TEST(FormatarTelefone, ChoosesTheMaskByDigitCount) {
    const TextCase cases[] = {
        {"1133334444", "(11)3333-4444"},
        {"(11) 3333-4444", "(11)3333-4444"},
        {"11987654321", "(11)98765-4321"},
        {"33334444", "3333-4444"},
        {"987654321", "98765-4321"},
        {"08001234567", "0800-123-4567"}, // 0800 keeps its zero
        {"8001234567", "(80)0123-4567"},  // without the leading zero it is an area code
        {"01133334444", "(11)3333-4444"}, // long-distance zero dropped
        {"551133334444", "+55(11)3333-4444"},
        {"5511987654321", "+55(11)98765-4321"},
        {"55011987654321", "+55(11)98765-4321"}, // zeros after the country code dropped
        {"3333", "0000-3333"},                   // short numbers are zero-filled
        {"", ""},
        {"000", ""},
        {"sem telefone", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatarTelefone(c.input), c.expected) << "input " << c.input;
}

// A number of three or five digits is taken as the prefix, so 123 is filled to 00123 and given the
// suffix 000. From six digits on it is filled to eight, and a ninth digit is cut.
TEST(FormatarCepNumero, RestoresTheEightDigitCep) {
    const std::pair<long long, const char*> cases[] = {
        {1234567, "01234-567"}, // the leading zero was lost
        {12345, "12345-000"},   // five digits are the prefix
        {88010400, "88010-400"}, {123, "00123-000"}, {123456789, "12345-678"}, {123456, "00123-456"},
    };
    for (const auto& [cep, expected] : cases)
        EXPECT_EQ(FormatarCepNumero(cep), expected) << "CEP " << cep;
}

// Fourteen letters and digits take the CNPJ mask. The other inputs are reduced to their digits, so
// ISENTO, which has none, gives empty text and not eleven zeros.
TEST(FormatarCnpjCpf, MasksByDigitCount) {
    const TextCase cases[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"12ABC34501DE35", "12.ABC.345/01DE-35"}, // alphanumeric CNPJ
        {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"12345678909", "123.456.789-09"},
        {"345678909", "003.456.789-09"},     // padded to 11
        {"1234567890123", "123.456.789-01"}, // 13 digits cut to 11
        {"", ""},
        {"ISENTO", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatarCnpjCpf(c.input), c.expected) << "input " << c.input;
}

TEST(CompletarEsquerda, PadsOrCutsToTheLength) {
    EXPECT_EQ(CompletarEsquerda("1234", 9, '0'), "000001234");
    EXPECT_EQ(CompletarEsquerda("1", 3, '0'), "001");
    EXPECT_EQ(CompletarEsquerda("123456", 3, '0'), "123");
    EXPECT_EQ(CompletarEsquerda("", 2, '0'), "00");
    EXPECT_EQ(CompletarEsquerda("abc", 3, '0'), "abc");
    // Accented letters count as one character.
    EXPECT_EQ(CompletarEsquerda("S\xC3\x83O", 4, '*'), "*S\xC3\x83O");
    // Three letters of two bytes cut to two leave four bytes; a cut by bytes would leave one
    // letter.
    EXPECT_EQ(CompletarEsquerda("\xC3\x83\xC3\x83\xC3\x83", 2, '*'), "\xC3\x83\xC3\x83");
}

TEST(FormatarChaveEmGrupos, GroupsTheKeyDigitsByFour) {
    EXPECT_EQ(FormatarChaveEmGrupos("NFe35180834128745000152550010000476491552806942"),
              "3518 0834 1287 4500 0152 5500 1000 0476 4915 5280 6942");
    EXPECT_EQ(FormatarChaveEmGrupos("NFe35180812ABC34501DE35550010000476491552806940"),
              "3518 0812 ABC3 4501 DE35 5500 1000 0476 4915 5280 6940");
    EXPECT_EQ(FormatarChaveEmGrupos("123456"), "1234 56");
    // A full last group gets no trailing blank.
    EXPECT_EQ(FormatarChaveEmGrupos("12345678"), "1234 5678");
    EXPECT_EQ(FormatarChaveEmGrupos(""), "");
}

TEST(ApenasNumerosStr, KeepsOnlyTheDigits) {
    EXPECT_EQ(ApenasNumerosStr("NFe 12.345-6/7"), "1234567");
    EXPECT_EQ(ApenasNumerosStr("\xC2\xB2x"), ""); // superscript two is not a decimal digit
}

TEST(Aparar, TrimsBlanksAndControlCharacters) {
    EXPECT_EQ(Aparar(" \t Rua A \r\n"), "Rua A");
    EXPECT_EQ(Aparar("   "), "");
}

TEST(SubstituirTodos, ReplacesEveryOccurrence) {
    EXPECT_EQ(SubstituirTodos("a;b;;c", ";", "\r\n"), "a\r\nb\r\n\r\nc");
    // An empty search text leaves the input unchanged.
    EXPECT_EQ(SubstituirTodos("abc", "", "x"), "abc");
}

} // namespace
