// CNPJs whose first twelve characters may be upper-case letters, and the access keys built from them. Every check
// digit below was worked out apart from the code, with each character counting its code minus 48:
//   v = lambda s, w: (lambda r: 0 if r < 2 else 11 - r)(sum((ord(c) - 48) * x for c, x in zip(s, w)) % 11)
//   CNPJ: first digit weights 5,4,3,2,9,8,7,6,5,4,3,2; second 6,5,4,3,2,9,8,7,6,5,4,3,2.
//   Key: weights 2..9 repeating from the right over the first 43 characters.
#include "AlphanumericSample.h"
#include "nfe/key/AccessKey.h"
#include "nfe/model/NotasFiscais.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gondar::nfe;

TEST(AlphanumericCnpj, CheckDigitsCountEachCharacterAsItsCodeMinus48) {
    struct Case {
        const char* base;
        const char* digits;
    };
    const Case cases[] = {
        {"12ABC34501DE", "35"},                         // the Receita Federal's published example
        {"341287450001", "52"},                         // numeric CNPJs keep their digits
        {"061174730001", "50"}, {"ZZZZZZZZZZZZ", "62"}, // 'Z' weighs 42: 42 × 58 = 2436, remainder 5, first digit 6
        {"A0000000000B", "09"},                         // 17 × 5 + 18 × 2 = 121, remainder 0: first digit 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(cnpjCheckDigits(c.base), c.digits) << c.base;
    EXPECT_THROW(cnpjCheckDigits("12abc34501de"), std::invalid_argument);
}

TEST(AlphanumericCnpj, ValidOnlyWithUpperCaseLettersBeforeTwoRightDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"12ABC34501DE35", true},   {"34128745000152", true},
        {"ZZZZZZZZZZZZ62", true},   {"12ABC34501DE36", false}, // wrong check digit
        {"12abc34501de35", false},                             // lower case
        {"12ABC34501DEA5", false},                             // a letter where a check digit goes
        {"12ABC-34501DE3", false},  {"12ABC34501DE3", false},
        {"12ABC34501DE355", false}, {"", false},
    };
    for (const auto& [cnpj, valid] : cases)
        EXPECT_EQ(isValidCnpj(cnpj), valid) << cnpj;
}

TEST(AlphanumericCnpj, KeysCarryTheLettersAndCheckThem) {
    // A genuine key with its issuer replaced by the published example; its check digit worked out as above.
    const std::string key = "35180812ABC34501DE35550010000476491552806940";
    EXPECT_EQ(accessKeyCheckDigit(key.substr(0, 43)), 0);
    const std::pair<std::string, bool> cases[] = {
        {key, true},
        {"35180834128745000152550010000476491552806942", true},
        {key.substr(0, 43) + "1", false},                        // wrong check digit
        {"35180812abc34501de35550010000476491552806940", false}, // lower case
        {"35180812ABC34501DEA5550010000476491552806940", false}, // a letter in the CNPJ's check digits
        {"3518A812ABC34501DE35550010000476491552806940", false}, // a letter outside the CNPJ
        {key.substr(0, 43), false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidAccessKey(text), valid) << text;
    EXPECT_THROW(accessKeyCheckDigit("3518081abc"), std::invalid_argument);
}

TEST(AlphanumericCnpj, AKeyComposedFromSuchAnIssuerKeepsItsLetters) {
    TNFe nfe;
    nfe.ide.cUF = 35;
    nfe.ide.dhEmi = encodeDateTime(2018, 8, 17, 9, 6, 43);
    nfe.emit.CNPJCPF = "12.ABC.345/01DE-35";
    nfe.ide.mod = 55;
    nfe.ide.serie = 1;
    nfe.ide.nNF = 47649;
    nfe.ide.cNF = 55280694;
    const std::string key = GerarChave(nfe);
    EXPECT_EQ(key, "35180812ABC34501DE35550010000476491552806940");
    EXPECT_EQ(nfe.infNFe.Id, "NFe" + key);
    EXPECT_EQ(nfe.ide.cDV, 0);
}

TEST(AlphanumericCnpj, KeyCharactersKeepDigitsAndUpperCaseLettersOnly) {
    EXPECT_EQ(keyCharactersOf("NFe35180812ABC34501DE35"), "NF35180812ABC34501DE35");
    EXPECT_EQ(keyCharactersOf("12.ABC.345/01DE-35"), "12ABC34501DE35");
    EXPECT_EQ(keyCharactersOf("../../etc/passwd ção"), "");
    EXPECT_EQ(accessKeyIn("NFe35180812ABC34501DE35"), "35180812ABC34501DE35");
    EXPECT_EQ(accessKeyIn("35180812ABC34501DE35"), "35180812ABC34501DE35");
    EXPECT_EQ(accessKeyIn("NFe"), "");
}

TEST(AlphanumericCnpj, TheReaderKeepsTheLettersAndFindsTheProtocolOfSuchAKey) {
    GONDAR_REQUIRE_SAMPLES();
    TNotasFiscais notas;
    // Another invoice's protocol ahead of this one's: the reader must pick the one whose key is this document's.
    std::string text = gondar::testing::alphanumericSampleText();
    const auto protocol = text.find("<protNFe");
    ASSERT_NE(protocol, std::string::npos);
    const std::string own = text.substr(protocol, text.find("</protNFe>", protocol) + 10 - protocol);
    std::string other = gondar::testing::replacedEverywhere(own, gondar::testing::kAlphanumericKey,
                                                            "35180812ABC34501DE35550010000476501552806941");
    other = gondar::testing::replacedEverywhere(other, "<nProt>", "<nProt>9");
    text.insert(protocol, other);
    ASSERT_TRUE(notas.LoadFromString(text));
    const TNFe& nfe = notas[0].NFe;
    EXPECT_EQ(nfe.infNFe.Id, std::string("NFe") + gondar::testing::kAlphanumericKey);
    EXPECT_EQ(nfe.emit.CNPJCPF, gondar::testing::kAlphanumericCnpj);
    EXPECT_TRUE(isValidAccessKey(accessKeyIn(nfe.infNFe.Id)));
    EXPECT_EQ(nfe.procNFe.chNFe, gondar::testing::kAlphanumericKey);
    EXPECT_NE(own.find("<nProt>" + nfe.procNFe.nProt + "</nProt>"), std::string::npos) << nfe.procNFe.nProt;
    EXPECT_EQ(nfe.det.Count(), 16);
}
