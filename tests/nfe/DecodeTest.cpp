// How text reaches the reader: the UTF-8 declaration test, decoding, reduction to Windows-1252, the document
// reference table, the default namespace and the text conversion of a field.
#include "CaseNames.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/DocumentPreparation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace gondar::nfe;

namespace {

// A piece of text and whether it should count as declaring UTF-8.
struct DeclarationCase {
    std::string text;
    bool declaresUtf8;
};

// Quotes and escapes the text, so that a byte order mark or a line break stays readable in a
// failure message.
void PrintTo(const DeclarationCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << (c.declaresUtf8 ? " declares" : " does not declare") << " UTF-8";
}

class Utf8Declaration : public ::testing::TestWithParam<DeclarationCase> {};

// The word "encoding" must come first and "utf-8" after it, in any letter case, both lying wholly
// within the first 50 characters. In the padded case 19 characters, 18 blanks and the ten of the
// attribute's opening fill 47, so "UTF-8" would end at 52 and does not count.
TEST_P(Utf8Declaration, IsFoundOnlyInTheFirstFiftyCharacters) {
    EXPECT_EQ(declaresUtf8(GetParam().text), GetParam().declaresUtf8) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Decode, Utf8Declaration,
    ::testing::Values(DeclarationCase{R"(<?xml version="1.0" encoding="UTF-8"?><NFe>)", true},
                      DeclarationCase{R"(<?xml version='1.0' ENCODING='utf-8'?>)", true},
                      DeclarationCase{"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
                      DeclarationCase{R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", false},
                      DeclarationCase{R"(<?xml version="1.0"?><NFe>)", false},
                      DeclarationCase{R"(<!-- utf-8 --><?xml version="1.0" encoding="x"?>)", false}, // utf-8 before
                      // "encoding" inside the first 50 characters, "utf-8" running past them
                      DeclarationCase{"<?xml version=\"1.0\"" + std::string(18, ' ') + "encoding=\"UTF-8\"?>", false},
                      DeclarationCase{"", false}),
    gondar::testing::namedBy([](const DeclarationCase& c) { return c.text; }));

// Holds raw file bytes and the Windows-1252 text they should become. The name field supplies the
// test name, since the bytes themselves would make a poor one.
struct FileBytesCase {
    const char* name;
    std::string bytes;
    std::string text; // Windows-1252
};

class FileBytesDecoding : public ::testing::TestWithParam<FileBytesCase> {};

// With no encoding declared, bytes that form valid UTF-8 are decoded as such and others are taken
// as Windows-1252. A declared ISO-8859-1 wins even over valid UTF-8: C3 A3 stays two characters.
// When UTF-8 is decoded, the byte order mark and the XML declaration are both dropped, so later
// steps see neither.
TEST_P(FileBytesDecoding, ReadsWhatTheBytesStandFor) {
    EXPECT_EQ(decodeNfeBytes(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Decode, FileBytesDecoding,
    ::testing::Values(
        FileBytesCase{"UndeclaredUtf8", "<x>Jo\xC3\xA3o</x>", "<x>Jo\xE3o</x>"},
        FileBytesCase{"UndeclaredUtf8WithByteOrderMark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><x>S\xC3\xA3o</x>",
                      "<x>S\xE3o</x>"},
        FileBytesCase{"DeclaredUtf8WithByteOrderMark",
                      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>\xC3\xAA</x>", "<x>\xEA</x>"},
        FileBytesCase{"Utf8NamedBeyondFiftyCharacters",
                      "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"utf-8\"?><x>\xC3\xAA</x>", "<x>\xEA</x>"},
        FileBytesCase{"UndeclaredWindows1252", "<x>Jo\xE3o S\xE3o</x>", "<x>Jo\xE3o S\xE3o</x>"},
        FileBytesCase{"DeclaredLatin1ThoughValidUtf8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x>\xC3\xA3</x>",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x>\xC3\xA3</x>"},
        FileBytesCase{"OverlongFormIsNotUtf8", "<x>\xC0\xAF</x>", "<x>\xC0\xAF</x>"},
        FileBytesCase{"AsciiOnly", "<x>a</x>", "<x>a</x>"}),
    [](const ::testing::TestParamInfo<FileBytesCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The declaration goes because it would no longer be true once the text is Windows-1252.
TEST(Decode, DeclaredUtf8IsDecodedAndLosesItsDeclaration) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>A\xC3\x87\xC3\x9A"
                              "CAR</x>";
    // The literal is split before CAR because C and A are hex digits and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(decodeNfeText(bytes), "<x>A\xC7\xDA"
                                    "CAR</x>");
}

// Removal stops at the end of the first declaration, so a later processing instruction stays in
// place.
TEST(Decode, OnlyTheFirstDeclarationIsRemoved) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/><?pi x?>";
    EXPECT_EQ(decodeNfeText(bytes), "<a/><?pi x?>");
}

TEST(Decode, Windows1252BytesUnderAUtf8DeclarationBecomeQuestionMarks) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>A\xC7\xDA"
                              "CAR</x>";
    // C7 opens a two-byte sequence that DA does not continue, and DA is not continued by C, so two
    // bytes give two question marks and CAR is untouched.
    EXPECT_EQ(decodeNfeText(bytes), "<x>A??CAR</x>");
}

// Without a UTF-8 declaration nothing is decoded and the declaration stays, even with byte 80 in
// the text.
TEST(Decode, TextWithoutUtf8DeclarationStaysAsRead) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x>A\xC7\xDA"
                              "CAR \x80</x>";
    EXPECT_EQ(decodeNfeText(bytes), bytes);
}

// decodeNfeText treats the byte order mark as an ordinary character that Windows-1252 lacks. Its
// three bytes therefore give one question mark, left in front once the declaration is removed,
// whereas decodeNfeBytes drops the mark.
TEST(Decode, ByteOrderMarkBecomesOneQuestionMarkInFront) {
    const std::string bytes = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe/>";
    EXPECT_EQ(decodeNfeText(bytes), "?\n<NFe/>");
}

struct ReductionCase {
    std::string utf8;
    std::string ansi;
};

void PrintTo(const ReductionCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.utf8) << " -> " << ::testing::PrintToString(c.ansi);
}

class AnsiReduction : public ::testing::TestWithParam<ReductionCase> {};

// Substitution works by character, not by byte: the three bytes of the snowman give one question
// mark. Letters outside the code page become a plain look-alike where there is one, so ő gives o
// and Ł gives L.
TEST_P(AnsiReduction, KeepsTheCodePageAndSubstitutesTheRest) {
    EXPECT_EQ(reduceToAnsi(GetParam().utf8), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Decode, AnsiReduction,
                         ::testing::Values(ReductionCase{"plain ascii", "plain ascii"},
                                           ReductionCase{"\xC3\xA7\xC3\xA3o", "\xE7\xE3o"}, // ção
                                           ReductionCase{"\xE2\x82\xAC 5", "\x80 5"},       // euro sign
                                           ReductionCase{"\xC5\x91\xC5\x81\xC4\x8D",
                                                         "oLc"},               // ő Ł č: look-alike letters
                                           ReductionCase{"\xE2\x98\x83", "?"}, // snowman
                                           ReductionCase{"\xEF\xBF\xBD", "?"}, // replacement character
                                           ReductionCase{"a\xC3", "a?"}),      // malformed sequence
                         gondar::testing::namedBy([](const ReductionCase& c) { return c.utf8; }));

// The order is part of the behaviour, because the entries are applied one after another; "&amp;"
// in first place lets the later ones see what it uncovers.
TEST(DocumentReferences, TableRunsDownTheColumnsInOrder) {
    std::vector<std::string_view> order;
    // These views do not own their characters, which must outlive the loop.
    for (const auto& entry : documentReferences())
        order.push_back(entry.reference);
    // Stops the test if the count is wrong, as the fixed positions below would otherwise read past
    // the end.
    ASSERT_EQ(order.size(), 32u);
    EXPECT_EQ(order.front(), "&amp;");
    EXPECT_EQ(order[4], "&#39;");
    EXPECT_EQ(order[12], "&Agrave;");
    EXPECT_EQ(order[13], "&eacute;");
    EXPECT_EQ(order[24], "&Ocirc;");
    EXPECT_EQ(order[25], "&uacute;");
    EXPECT_EQ(order.back(), "&apos;");
}

// Shared by two suites, one for replacement over the whole document and one for the text of a
// single field.
struct ReferenceCase {
    std::string text;
    std::string expected;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text) << " -> " << ::testing::PrintToString(c.expected);
}

class DocumentReferenceReplacement : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(DocumentReferenceReplacement, ReplacesEveryEntryInTableOrder) {
    // The replacement works in place, so it needs a copy of the constant parameter.
    std::string text = GetParam().text;
    replaceDocumentReferences(text);
    EXPECT_EQ(text, GetParam().expected);
}

// One pass is made for each entry. "&amp;lt;" first becomes "&lt;", which a later pass turns into
// "<". "&amp;amp;" becomes "&amp;" and stays so, since the pass for that entry is already over.
INSTANTIATE_TEST_SUITE_P(
    Decode, DocumentReferenceReplacement,
    ::testing::Values(ReferenceCase{"a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&apos;", "a & b <c> \"d\" 'e'"},
                      ReferenceCase{"&amp;lt;", "<"},      // "&amp;" first: the escaped reference resolves too
                      ReferenceCase{"&amp;amp;", "&amp;"}, // but each entry is applied once
                      ReferenceCase{"A&ccedil;&Atilde;O &eacute; &uuml;", "A\xE7\xC3O \xE9 \xFC"},
                      ReferenceCase{"&nbsp; &#216; &Ccedil", "&nbsp; &#216; &Ccedil"}, // not in the table
                      ReferenceCase{"", ""}),
    gondar::testing::namedBy([](const ReferenceCase& c) { return c.text; }));

TEST(DocumentReferences, DefaultNamespaceIsRemovedEverywhereAndOthersStay) {
    std::string text =
        R"(<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><NFe )"
        R"(xmlns="http://www.portalfiscal.inf.br/nfe"><Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)";
    // The blank in front of the attribute goes with it, leaving "<NFe>" and not "<NFe >". The
    // signature's namespace has a different address and must stay.
    removeDefaultNamespace(text);
    EXPECT_EQ(text, R"(<nfeProc versao="4.00"><NFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)");
}

class FieldTextConversion : public ::testing::TestWithParam<ReferenceCase> {};

// The text is trimmed and its references resolved, with "&amp;" first, so "&amp;lt;" ends as "<".
// Numeric references become the Windows-1252 byte of their character, or a question mark if the
// code page has none.
TEST_P(FieldTextConversion, ResolvesWhatTheFieldHolds) {
    EXPECT_EQ(fieldText(GetParam().text), GetParam().expected);
}

// D800 is a surrogate and 110000 lies past the last Unicode character, so both references stay as
// written. "&#x26;#x41;" gives an ampersand followed by "#x41;", and the two are not joined into a
// new reference. Inside CDATA the ends are still trimmed but "&amp;" is kept. Unlike the document
// table, a field leaves "&apos;" alone.
INSTANTIATE_TEST_SUITE_P(
    Decode, FieldTextConversion,
    ::testing::Values(ReferenceCase{"  a &amp;lt; b  ", "a < b"},
                      ReferenceCase{"&quot;x&quot; &#39;y&#39;", "\"x\" 'y'"},
                      ReferenceCase{"&#x41;&#x00E7;&#xe7;", "A\xE7\xE7"}, // hex numbers a character, as decimal
                      ReferenceCase{"&#x4A4B;&#x20AC;", "?\x80"},         // beyond the code page: "?"
                      ReferenceCase{"&#x110000; &#xD800;", "&#x110000; &#xD800;"}, // no such character
                      ReferenceCase{"&#xZZ; &#x;", "ZZ"},     // not hex: its digits; empty: nothing
                      ReferenceCase{"&#x26;#x41;", "&#x41;"}, // a replacement is not read again
                      ReferenceCase{"&#216;42MM &#8364;", "\xD8"
                                                          "42MM \x80"},      // decimal references
                      ReferenceCase{"&#0; &#99999999;", "&#0; &#99999999;"}, // no such character
                      ReferenceCase{"<![CDATA[ a &amp; b ]]>", "a &amp; b"}, // CDATA: nothing replaced
                      ReferenceCase{"x <![CDATA[y]]> z ]]>", "x y z ]]>"},
                      ReferenceCase{"&apos;", "&apos;"}), // not a field reference
    gondar::testing::namedBy([](const ReferenceCase& c) { return c.text; }));

TEST(DocumentPreparation, XmlOriginalAlwaysDeclaresUtf8) {
    // The input is Windows-1252, so byte C7 has to become C3 87 to match the declaration put in
    // front.
    EXPECT_EQ(xmlOriginal("<NFe>A\xC7</NFe>"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>A\xC3\x87</NFe>");
    const std::string declared = "<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe/>";
    EXPECT_EQ(xmlOriginal(declared), declared);
    const std::string iso = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe/>";
    EXPECT_EQ(xmlOriginal(iso), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + iso);
}

TEST(DocumentPreparation, SignatureIsFoundInAnyLetterCase) {
    EXPECT_TRUE(holdsSignature("<NFe><SIGNATURE/></NFe>"));
    EXPECT_TRUE(holdsSignature("<Signature xmlns=\"x\">"));
    // The match includes the opening "<", so a prefixed element name is not found.
    EXPECT_FALSE(holdsSignature("<ds:Signature>"));
}

// Resolving references at this stage would turn the escaped "<" into markup before parsing. They
// are left for fieldText, which makes "a < b" of this value.
TEST(DocumentPreparation, KeepsReferencesForTheFieldsAndDropsTheDefaultNamespace) {
    EXPECT_EQ(preparedDocument(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><x>a &amp;lt; b</x></NFe>)"),
              "<NFe><x>a &amp;lt; b</x></NFe>");
}

TEST(DocumentPreparation, WhiteSpaceInTagsIsTidiedAndQuotedValuesStay) {
    // White space in a tag shrinks to one blank between attributes and disappears around "=" and
    // before the closing bracket. Text between tags keeps its double blanks.
    EXPECT_EQ(withTagsTidied("<det\r\n  nItem = '2' ><x >a  b</x\t></det\n>"), "<det nItem='2'><x>a  b</x></det>");
    // A ">" inside quotes does not end the tag, and blanks in a quoted value are part of the data.
    EXPECT_EQ(withTagsTidied("<a b=\" 1 > 2 \"  c='x  y' /><e/>"), "<a b=\" 1 > 2 \" c='x  y'/><e/>");
    EXPECT_EQ(withTagsTidied("<?xml version = \"1.0\" ?><!DOCTYPE  x>"), "<?xml version = \"1.0\" ?><!DOCTYPE  x>");
    // The first "<" is handled as a tag although a blank follows it. The blank after b is held
    // back, and the next "<" ends that stretch before it is written, hence "b<c>".
    EXPECT_EQ(withTagsTidied("a < b <c  >"), "a < b<c>"); // a '<' that opens no tag
    EXPECT_EQ(withTagsTidied("plain"), "plain");
}

// Tidying as its rule reads, one character at a time: the reference for the one that passes bare tags over whole.
std::string tidiedCharacterByCharacter(const std::string& text) {
    // These four are the white space characters of XML.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string out;
    std::size_t read = 0;
    while (read < text.size()) {
        // A "<" that ends the text, or opens a declaration, comment or instruction, is copied as
        // plain text.
        const bool tag = text[read] == '<' && read + 1 < text.size() && text[read + 1] != '!' && text[read + 1] != '?';
        if (!tag) {
            out += text[read++];
            continue;
        }
        out += text[read++];
        // A blank is not written when it is read but remembered, because the character after it
        // decides whether it is needed. If the text ends first, the blank is lost.
        bool pending = false;
        char quote = 0;
        while (read < text.size()) {
            const char c = text[read];
            // Within quotes characters are copied as they are until the same quote returns; this
            // must come before the tests for blanks and brackets.
            if (quote != 0) {
                out += c;
                ++read;
                if (c == quote) quote = 0;
                continue;
            }
            if (space(c)) {
                pending = true;
                ++read;
                continue;
            }
            // The new "<" is left unread, so the outer loop treats it as the start of its own tag.
            if (c == '<') break;
            // A slash closes only when ">" follows directly; elsewhere it is an ordinary character
            // and a blank before it is kept.
            const bool closesHere = c == '>' || c == '=' || (c == '/' && read + 1 < text.size() && text[read + 1] == '>');
            if (pending && !closesHere) out += ' ';
            pending = false;
            out += c;
            ++read;
            if (c == '>') break;
            // Blanks before "=" are dropped by closesHere, those after it here, so "nItem = '2'"
            // becomes "nItem='2'".
            if (c == '=')
                while (read < text.size() && space(text[read]))
                    ++read;
            if (c == '"' || c == '\'') quote = c;
        }
    }
    return out;
}

// Random markup with long names (more than sixteen bytes to a tag), white space and quotes anywhere, tags cut off
// at the end.
TEST(DocumentPreparation, TidyingAgreesWithTheCharacterByCharacterRuleOnRandomMarkup) {
    // A fixed seed makes each run produce the same texts. The generator's sequence is set by the
    // C++ standard, and taking remainders avoids the distributions, whose results may differ
    // between libraries.
    std::mt19937 random(20261218);
    // The pieces are fragments, not whole tags, so that unbalanced quotes, empty names and cut-off
    // tags turn up in the joined text.
    const std::vector<std::string> pieces = {"<",  "</", ">",  "/>", "=", "\"", "'",  " ",  "\t",
                                             "\r\n", "<!", "<?", "vBC", "x", "gIBSCBSMonoTotalizado", "1.00"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // The length is drawn once, from 0 to 59 pieces, so the empty text can occur too.
        for (int n = static_cast<int>(random() % 60); n > 0; --n)
            text += pieces[random() % pieces.size()];
        EXPECT_EQ(withTagsTidied(text), tidiedCharacterByCharacter(text)) << "text '" << text << "'";
    }
}

TEST(DocumentPreparation, CommentsGoAndCdataHoldsNoMarkup) {
    // The commented-out det must vanish as a whole, or a later search for items could find it; the
    // shortest comment, with nothing inside, goes too.
    EXPECT_EQ(withoutCommentsOrCdata("<a><!-- <det nItem=\"1\"> --><b>x</b><!----></a>"), "<a><b>x</b></a>");
    // CDATA content is rewritten as escaped text, so its brackets cannot be mistaken for elements
    // and the field conversion can restore them.
    EXPECT_EQ(withoutCommentsOrCdata("<b><![CDATA[<det>&x</det>]]></b>"), "<b>&lt;det&gt;&amp;x&lt;/det&gt;</b>");
    // Comment marks inside CDATA are data, so they are escaped rather than removed. This needs
    // both constructs to be handled in one sweep in document order.
    EXPECT_EQ(withoutCommentsOrCdata("<b><![CDATA[<!-- kept -->]]></b>"), "<b>&lt;!-- kept --&gt;</b>");
    // A comment that is not closed takes the rest of the text with it, while a DOCTYPE, which also
    // starts with "<!", stays.
    EXPECT_EQ(withoutCommentsOrCdata("<!DOCTYPE x><a/><!-- never closed <det>"), "<!DOCTYPE x><a/>");
    EXPECT_EQ(withoutCommentsOrCdata("<a>plain</a>"), "<a>plain</a>");
}

} // namespace
