// TLeitor: group extraction level by level, fields in either letter case, attributes and PosLast.
#include "nfe/reader/Leitor.h"
#include "CaseNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace gondar::nfe;

namespace {

class Leitor : public ::testing::Test {
protected:
    // The indexes are dropped before the old text is replaced, since they describe its characters.
    // The new text is kept in the fixture until the next read.
    void read(std::string text) {
        leitor.LimparIndices();
        text_ = std::move(text);
        leitor.Arquivo = text_;
        // Fields are read from Grupo, so setting it to the whole text gives the reader a defined
        // group before the first extraction.
        leitor.Grupo = text_;
    }
    TLeitor leitor;

private:
    std::string text_;
};

// Each level is searched inside the text of the level above: c at level 3 is looked for in the b
// stored at level 2. Level 0 is the whole text, and Grupo follows the latest extraction.
TEST_F(Leitor, ExtractsNestedGroupsLevelByLevel) {
    read("<a><b><c>1</c></b><c>outside</c></a>");
    EXPECT_EQ(leitor.rExtrai(1, "a"), "<a><b><c>1</c></b><c>outside</c></a>");
    EXPECT_EQ(leitor.rExtrai(2, "b"), "<b><c>1</c></b>");
    EXPECT_EQ(leitor.rExtrai(3, "c"), "<c>1</c>");
    EXPECT_EQ(leitor.Nivel[0], leitor.Arquivo);
    EXPECT_EQ(leitor.Nivel[2], "<b><c>1</c></b>");
    EXPECT_EQ(leitor.Grupo, "<c>1</c>");
}

TEST_F(Leitor, GroupStartTagMayCarryAttributesOrAPrefixSeparator) {
    read(R"(<x><det nItem="1"><v>1</v></det><obs:y>2</y></x>)");
    EXPECT_EQ(leitor.rExtrai(1, "det"), R"(<det nItem="1"><v>1</v></det>)");
    // The second argument is what follows the opening '<', attributes included, and the third is
    // the bare name for the closing tag, which carries no attributes.
    EXPECT_EQ(leitor.rExtrai(1, R"(det nItem="1")", "det"), R"(<det nItem="1"><v>1</v></det>)");
    // The text has "</obs:y>" but no "</obs>", so the group has no end and the result is empty.
    EXPECT_EQ(leitor.rExtrai(1, "obs"), "");
}

// Nesting is not counted. A group that contains another of the same name is cut at the inner
// closing tag, and "tail" is lost.
TEST_F(Leitor, GroupEndsAtTheFirstClosingTagOfItsName) {
    read("<g><g>inner</g>tail</g>");
    EXPECT_EQ(leitor.rExtrai(1, "g"), "<g><g>inner</g>");
}

// The first closing tag is taken even when it lies before the opening one. The search does not go
// on to a later pair, so the group counts as absent.
TEST_F(Leitor, StartTagAfterTheFirstClosingTagIsNotFound) {
    read("<x></a><a>late</a></x>");
    EXPECT_EQ(leitor.rExtrai(1, "a"), "");
}

// A failed extraction empties Grupo but leaves the earlier text in Nivel[1]. Whether a group
// exists must therefore be judged by the returned text, because the slot may hold an older group.
TEST_F(Leitor, GroupTagsAreCaseSensitiveAndAbsentGroupsLeaveTheirSlot) {
    read("<ide><nNF>1</nNF></ide>");
    EXPECT_FALSE(leitor.rExtrai(1, "ide").empty());
    EXPECT_EQ(leitor.rExtrai(1, "IDE"), "");
    EXPECT_EQ(leitor.Grupo, "");
    EXPECT_EQ(leitor.Nivel[1], "<ide><nNF>1</nNF></ide>");
}

// Asking for one occurrence more than there are gives an empty text and no error, which is how a
// loop over a list can end.
TEST_F(Leitor, OccurrencesCountFromOne) {
    read("<l><d>1</d> <d>2</d> <d>3</d></l>");
    EXPECT_EQ(leitor.rExtrai(1, "d", "d", 1), "<d>1</d>");
    EXPECT_EQ(leitor.rExtrai(1, "d", "d", 3), "<d>3</d>");
    EXPECT_EQ(leitor.rExtrai(1, "d", "d", 4), "");
}

// The walk moves on with each Proxima, while rExtrai is told the occurrence number. Both must give
// the same groups, across other elements and attributes, and the fourth request must be empty.
TEST_F(Leitor, OccurrenceWalkGivesWhatEachOccurrenceGives) {
    read("<cobr><dup><n>1</n></dup><x/><dup><n>2</n></dup><dup attr='y'><n>3</n></dup></cobr>");
    TLeitor::Ocorrencias walk(leitor, 1, "dup");
    for (int occurrence = 1; occurrence <= 4; ++occurrence) {
        const std::string walked(walk.Proxima());
        // A new reader for each comparison keeps these extractions from changing the state of the
        // reader being walked.
        TLeitor fresh;
        fresh.Arquivo = leitor.Arquivo;
        EXPECT_EQ(walked, fresh.rExtrai(1, "dup", {}, occurrence)) << "occurrence " << occurrence;
        EXPECT_EQ(walked.empty(), occurrence == 4);
    }
}

// Level 0 is reserved for the whole text and 11 lies beyond the last slot, so both throw instead
// of touching memory outside the array.
TEST_F(Leitor, LevelsOutsideTheSlotsAreRejected) {
    read("<a/>");
    EXPECT_THROW(leitor.rExtrai(0, "a"), std::out_of_range);
    EXPECT_THROW(leitor.rExtrai(11, "a"), std::out_of_range);
}

struct FieldCase {
    const char* group;
    const char* tag;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.tag << " in " << ::testing::PrintToString(c.group) << " -> " << ::testing::PrintToString(c.expected);
}

class LeitorField : public ::testing::TestWithParam<FieldCase> {};

// Only Grupo is set, which shows that a field needs neither Arquivo nor an earlier extraction.
TEST_P(LeitorField, ReadsTheTextBetweenTheTags) {
    TLeitor leitor;
    leitor.Grupo = GetParam().group;
    EXPECT_EQ(leitor.rCampoTexto(GetParam().tag), GetParam().expected);
}

// A missing, unclosed or self-closing field gives an empty text, so the caller cannot tell it from
// an empty one. In the last case "&amp;amp;" becomes "&amp;" in the first decoding and "&" in the
// second.
INSTANTIATE_TEST_SUITE_P(
    Leitor, LeitorField,
    ::testing::Values(FieldCase{"<p><xProd> Caneta </xProd></p>", "xProd", "Caneta"},
                      FieldCase{"<p><XPROD>Caneta</xprod></p>", " xProd ", "Caneta"}, // any letter case, tag trimmed
                      FieldCase{"<p><vBCST>9</vBCST><vBC>1</vBC></p>", "vBC", "1"},   // whole tag names only
                      FieldCase{R"(<p><obs a="1">texto</obs></p>)", "obs", "texto"},  // start tag with attributes
                      FieldCase{"<p><v/></p>", "v", ""},                              // self-closing
                      FieldCase{"<p></v><v>1</v></p>", "v", ""},                      // closing before opening
                      FieldCase{"<p><v>1</p>", "v", ""},                              // never closed
                      FieldCase{"<p><w>1</w></p>", "v", ""},                          // absent
                      FieldCase{"<p><v>a &amp;amp; b</v></p>", "v", "a & b"}), // the named table, then the field's
    gondar::testing::namedBy([](const FieldCase& c) { return std::string(c.tag) + " in " + c.group; }));

// The blanks around the value are trimmed, but "&amp;" stays as written, whereas rCampoTexto would
// decode it.
TEST(LeitorFields, RawTextIsNotConverted) {
    TLeitor leitor;
    leitor.Grupo = "<p><CFOP> 5102&amp; </CFOP></p>";
    EXPECT_EQ(leitor.rCampoBruto("CFOP"), "5102&amp;");
}

// Each typed read follows the rules of its conversion: "-1.234" keeps only its digits and gives
// 1234. The field u is read twice to show that the currency is rounded to 1.2346 while the decimal
// keeps 1.23456.
TEST(LeitorFields, TypedFieldsConvertTheirText) {
    TLeitor leitor;
    leitor.Grupo = "<p><n>-1.234</n><q>10,5000</q><u>1.23456</u><d>2023-07-20</d><t>2023-07-20T10:15:30-03:00</t>"
                   "<h>10:15:30</h></p>";
    EXPECT_EQ(leitor.rCampoInteiro("n"), 1234);
    EXPECT_DOUBLE_EQ(leitor.rCampoDecimal("q"), 10.5);
    EXPECT_EQ(leitor.rCampoCurrency("u"), Currency::fromUnits(12346));
    EXPECT_DOUBLE_EQ(leitor.rCampoDecimal("u"), 1.23456);
    EXPECT_DOUBLE_EQ(leitor.rCampoData("d"), encodeDate(2023, 7, 20));
    EXPECT_DOUBLE_EQ(leitor.rCampoDataHora("t"), encodeDateTime(2023, 7, 20, 10, 15, 30));
    EXPECT_DOUBLE_EQ(leitor.rCampoHora("h"), encodeTime(10, 15, 30));
}

// A CNPJ of blanks counts as empty after trimming, so the CPF is taken. When both are filled, the
// CNPJ wins.
TEST(LeitorFields, CnpjFallsBackToCpf) {
    TLeitor leitor;
    leitor.Grupo = "<emit><CNPJ> </CNPJ><CPF>12345678909</CPF></emit>";
    EXPECT_EQ(leitor.rCampoCNPJCPF(), "12345678909");
    leitor.Grupo = "<emit><CNPJ>12345678000195</CNPJ><CPF>12345678909</CPF></emit>";
    EXPECT_EQ(leitor.rCampoCNPJCPF(), "12345678000195");
}

struct AttributeCase {
    const char* group;
    const char* name;
    const char* tag;
    const char* expected;
};

void PrintTo(const AttributeCase& c, std::ostream* out) {
    *out << c.name << " of " << c.tag << " in " << ::testing::PrintToString(c.group) << " -> "
         << ::testing::PrintToString(c.expected);
}

class LeitorAttribute : public ::testing::TestWithParam<AttributeCase> {};

// The attribute is looked up in Grupo, and these groups need no closing tag because only the
// opening tag matters.
TEST_P(LeitorAttribute, ReadsTheQuotedValue) {
    TLeitor leitor;
    leitor.Grupo = GetParam().group;
    EXPECT_EQ(leitor.rAtributo(GetParam().name, GetParam().tag), GetParam().expected);
}

// The name may come with or without its equals sign, and blanks around that sign are allowed.
// Either kind of quote delimits the value, which is then trimmed and has its entities decoded.
INSTANTIATE_TEST_SUITE_P(
    Leitor, LeitorAttribute,
    ::testing::Values(
        // the wrapper's versao comes first; the tag moves the search to infNFe
        AttributeCase{R"(<nfeProc versao="3.10"><infNFe Id="NFe1" versao="4.00">)", "versao=", "infNFe", "4.00"},
        AttributeCase{R"(<nfeProc versao="3.10"><infNFe Id="NFe1" versao="4.00">)", "versao=", "", "3.10"},
        AttributeCase{R"(<infNFe Id='NFe35' versao='4.00'>)", "Id", "infNFe", "NFe35"},
        AttributeCase{R"(<obsCont xCampo = "  Vendedor &amp; Cia ">)", "xCampo", "", "Vendedor & Cia"},
        AttributeCase{R"(<forDia dia ="3">)", "dia", "", "3"}, // found as "dia "
        AttributeCase{R"(<Reference URI="#NFe1">)", "Reference URI=", "", "#NFe1"},
        AttributeCase{R"(<x Id=NFe1 versao="4.00">)", "Id=", "", "4.00"}, // the first quote after the name
        AttributeCase{R"(<x Id="NFe1>)", "Id=", "", ""},                  // no quote pair
        AttributeCase{R"(<x Id="NFe1">)", "  ", "", ""},                  // no name
        AttributeCase{R"(<infNFe versao="4.00">)", "Id=", "infNFe", ""}),
    gondar::testing::namedBy([](const AttributeCase& c) {
        // The tag is part of the name because two cases share the same group and attribute, and
        // GoogleTest requires unique names within a suite.
        return std::string(c.name) + " of " + c.tag + " in " + c.group;
    }));

// Positions count from 1, so that 0 can mean "not found". In "xxabyyab" the last "ab" starts at
// index 6 and gives 7. An empty pattern counts as not found, unlike std::string::rfind, which
// would return the length.
TEST(LeitorPosLast, GivesTheOneBasedPositionOfTheLastOccurrence) {
    EXPECT_EQ(TLeitor::PosLast("ab", "xxabyyab"), 7);
    EXPECT_EQ(TLeitor::PosLast("ab", "abyy"), 1);
    EXPECT_EQ(TLeitor::PosLast("zz", "abyy"), 0);
    EXPECT_EQ(TLeitor::PosLast("", "abyy"), 0);
}

} // namespace
