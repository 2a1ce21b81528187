// Edge cases of loading, each over a small fixture of its own.
#include "CaseNames.h"
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"

#include <gtest/gtest.h>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// One unit is a ten-thousandth, so 105000 stands for 10.5. Building amounts from integers keeps
// floating-point rounding out of the expected values.
Currency money(std::int64_t units) {
    return Currency::fromUnits(units);
}

// EXPECT is used because ASSERT needs a function returning void. After a failed load the
// collection is still returned, so callers check Count before indexing or let the index error end
// the test.
TNotasFiscais loaded(std::string_view fixture) {
    TNotasFiscais notas;
    EXPECT_TRUE(notas.LoadFromFile(readerFixture(fixture).string())) << fixture;
    return notas;
}

TEST(ReaderEdgeCases, TwoNfeProcInOneFileGiveTwoItemsOfThatFile) {
    const std::string path = readerFixture("two_nfeproc.xml").string();
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(path));
    ASSERT_EQ(notas.Count(), 2);
    // Document i holds number i + 1 and a total of (i + 1) * 10000 units, that is 1.00 and 2.00.
    // Swapped or mixed-up documents would therefore show.
    for (int i = 0; i < 2; ++i) {
        const TNFe& nfe = notas[i].NFe;
        EXPECT_EQ(notas[i].NomeArq, path);
        EXPECT_EQ(nfe.ide.nNF, i + 1);
        EXPECT_EQ(nfe.procNFe.nProt, "13524000000000" + std::to_string(i + 1));
        // The Id is the access key behind the three letters "NFe"; substr(3) drops them to compare
        // it with the key in the protocol.
        EXPECT_EQ(nfe.procNFe.chNFe, nfe.infNFe.Id.substr(3));
        ASSERT_EQ(nfe.det.Count(), 1);
        EXPECT_EQ(nfe.det[0].prod.xProd, "Item do documento " + std::to_string(i + 1));
        EXPECT_EQ(nfe.total.ICMSTot.vNF, money((i + 1) * 10000));
    }
}

// Loading adds to the collection and does not replace it: two documents read twice give four, and
// index 3 is the second document of the second load. The result tells whether the collection holds
// something, so a caller who needs to know whether this text contained an invoice must compare
// Count before and after.
TEST(ReaderEdgeCases, LoadFromStringAppendsToWhatIsLoaded) {
    TNotasFiscais notas;
    const std::string text = fileBytes(readerFixture("two_nfeproc.xml"));
    ASSERT_TRUE(notas.LoadFromString(text));
    ASSERT_TRUE(notas.LoadFromString(text));
    EXPECT_EQ(notas.Count(), 4);
    EXPECT_EQ(notas[3].NFe.ide.nNF, 2);
    EXPECT_EQ(notas[3].NomeArq, "");                     // only a file load names the file
    EXPECT_TRUE(notas.LoadFromString("not an invoice")); // nothing added, but the collection is not empty
    EXPECT_EQ(notas.Count(), 4);
}

TEST(ReaderEdgeCases, WrappedAndBareDocumentsOneAfterTheOther) {
    const TNotasFiscais notas = loaded("procnfe_then_bare_nfe.xml");
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(notas[0].NFe.ide.nNF, 12);
    EXPECT_EQ(notas[0].NFe.procNFe.nProt, "135240000000012");
    EXPECT_EQ(notas[1].NFe.ide.nNF, 13);
    // The wrapper's protocol belongs to the document inside it and must not carry over to the bare
    // one that follows.
    EXPECT_EQ(notas[1].NFe.procNFe.nProt, "");
}

// A protocol is attached only when a wrapper ties it to its document. Here the invoice itself is
// read in full, as its Id shows, but the protocol fields stay empty.
TEST(ReaderEdgeCases, ProtocolOutsideAWrapperIsDropped) {
    const TNotasFiscais notas = loaded("nfe_then_bare_protnfe.xml");
    ASSERT_EQ(notas.Count(), 1);
    EXPECT_EQ(notas[0].NFe.procNFe.chNFe, "");
    EXPECT_EQ(notas[0].NFe.infNFe.Id, "NFe35240112345678000195550010000000141000000149");
}

struct EncodingCase {
    const char* fixture;
    const char* issuer;      // UTF-8
    const char* description; // UTF-8
};

// GoogleTest finds this through argument-dependent lookup and uses it to show the parameter; a
// struct without a printer would appear as raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.fixture;
}

class ReaderEncoding : public ::testing::TestWithParam<EncodingCase> {};

// The counts are asserted before indexing, so a fixture that yields no document or no item stops
// the test there and does not raise an index error.
TEST_P(ReaderEncoding, ReadsTheCharactersTheBytesStandFor) {
    const TNotasFiscais notas = loaded(GetParam().fixture);
    ASSERT_EQ(notas.Count(), 1);
    EXPECT_EQ(notas[0].NFe.emit.xNome, GetParam().issuer);
    ASSERT_EQ(notas[0].NFe.det.Count(), 1);
    EXPECT_EQ(notas[0].NFe.det[0].prod.xProd, GetParam().description);
}

// Expected texts show what is left after conversion. In the first row the two neighbouring
// accented letters of AÇÚCAR are one byte each, and each turns into its own question mark. The
// euro sign in the second row exists in Windows-1252 but not in ISO-8859-1, so it shows which of
// the two is assumed when nothing is declared. The last row shows that even valid UTF-8 is
// narrowed to the characters Windows-1252 holds.
INSTANTIATE_TEST_SUITE_P(Reader, ReaderEncoding,
                         ::testing::Values(
                             // declared UTF-8 over Windows-1252 bytes: each accented letter is lost
                             EncodingCase{"utf8_declared_cp1252_bytes.xml", "A??CAR DO S?TIO", "P?O DE A??CAR"},
                             EncodingCase{"cp1252_without_declaration.xml", "AÇÚCAR DO SÍTIO", "PÃO DE AÇÚCAR € 5"},
                             EncodingCase{"iso8859_declared.xml", "AÇÚCAR DO SÍTIO", "PÃO DE AÇÚCAR"},
                             // real UTF-8: what Windows-1252 holds survives, a look-alike or "?" for the rest
                             EncodingCase{"utf8_with_bom.xml", "AÇÚCAR o € ?", "PÃO"}),
                         gondar::testing::namedBy([](const EncodingCase& c) { return c.fixture; }));

TEST(ReaderEdgeCases, XmlOriginalIsUtf8BehindAUtf8Declaration) {
    const TNotasFiscais notas = loaded("cp1252_without_declaration.xml");
    // 38 is the length of that declaration. The stored text is the converted one, so the
    // declaration agrees with the bytes behind it whatever the fixture was encoded in.
    EXPECT_EQ(notas[0].XMLOriginal.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_NE(notas[0].XMLOriginal.find("AÇÚCAR DO SÍTIO"), std::string::npos);
    EXPECT_EQ(notas[0].XMLAssinado, "");
}

TEST(ReaderEdgeCases, DecimalSeparatorsCodesAndZoneSuffixes) {
    // The document is copied out because loaded returns a temporary that ends with this statement;
    // a reference into it would dangle.
    const TNFe nfe = loaded("decimal_separators.xml")[0].NFe;
    EXPECT_EQ(nfe.ide.cNF, -2); // a zero code is kept as zero
    EXPECT_EQ(nfe.ide.dhEmi, encodeDateTime(2023, 7, 20, 10, 15, 30));
    EXPECT_EQ(nfe.ide.dhSaiEnt, encodeDateTime(2023, 7, 20, 11, 16, 31));
    EXPECT_EQ(nfe.procNFe.dhRecbto, encodeDateTime(2023, 7, 20, 23, 59, 59));
    const TProd& prod = nfe.det[0].prod;
    EXPECT_EQ(prod.qCom, money(105000));
    EXPECT_EQ(prod.vProd, money(10500000));
    EXPECT_DOUBLE_EQ(prod.vUnCom, 1.23456); // double keeps every place
    // 12346 units are 1.2346: a value such as 1.23456 is rounded up at the fourth place, not cut
    // to 1.2345.
    EXPECT_EQ(prod.qTrib, money(12346));    // Currency rounds to four
    EXPECT_DOUBLE_EQ(prod.vUnTrib, 1050.5);
    EXPECT_EQ(prod.vFrete, money(12340));
    // Amounts do not raise. Text that is no number and a number too large for Currency both give
    // zero, whereas a malformed item number or date aborts the load.
    EXPECT_EQ(prod.vDesc, money(0)); // not a number
    EXPECT_EQ(prod.vOutro, money(25000));
    EXPECT_EQ(nfe.total.ICMSTot.vNF, money(10500000));
    EXPECT_EQ(nfe.total.ICMSTot.vProd, money(0)); // beyond what Currency holds
}

// The number itself is read as 1, but the content of that item is not found, so it is added with
// empty fields. The item keeps its place in the list, and the next one is read normally.
TEST(ReaderEdgeCases, ItemWhoseNumberIsWrittenWithALeadingZeroStaysEmpty) {
    const TNFe nfe = loaded("nitem_zero_padded.xml")[0].NFe;
    ASSERT_EQ(nfe.det.Count(), 2);
    EXPECT_EQ(nfe.det[0].prod.nItem, 1);
    EXPECT_EQ(nfe.det[0].prod.cProd, "");
    EXPECT_EQ(nfe.det[0].prod.qCom, money(0));
    EXPECT_EQ(nfe.det[1].prod.nItem, 2);
    EXPECT_EQ(nfe.det[1].prod.cProd, "X2");
    EXPECT_EQ(nfe.det[1].prod.qCom, money(70000));
}

// Items depend on the presence of the total group: without it det stays empty and no error is
// raised. Groups such as transp and infAdic are read independently of that.
TEST(ReaderEdgeCases, WithoutTotalThereAreNoItemsButTheRestIsRead) {
    const TNFe nfe = loaded("no_total.xml")[0].NFe;
    EXPECT_EQ(nfe.det.Count(), 0);
    EXPECT_EQ(nfe.emit.xNome, "Sem total");
    EXPECT_EQ(nfe.transp.modFrete, TModalidadeFrete::mfSemFrete);
    EXPECT_EQ(nfe.infAdic.infCpl, "Sem grupo de totais");
    EXPECT_EQ(nfe.procNFe.chNFe, ""); // no protocol: the key lives in the Id only
    EXPECT_EQ(nfe.infNFe.Id, "NFe35240112345678000195550010000000091000000094");
}

// Unescaping happens twice, once over the whole document and once per field, so an ampersand
// escaped twice ends up as a plain one. CDATA content goes through the first pass only.
TEST(ReaderEdgeCases, DoublyEscapedTextReadsAsOneLevel) {
    const TNFe nfe = loaded("double_escaped_ampersand.xml")[0].NFe;
    EXPECT_EQ(nfe.emit.xNome, "Pereira & Filhos");
    EXPECT_EQ(nfe.det[0].prod.xProd, "Parafuso & porca 1\"");
    EXPECT_EQ(nfe.det[0].infAdProd, "Medida < 5cm Ø3 A");
    EXPECT_EQ(nfe.infAdic.infCpl, "Texto & cru"); // the document table ran before the CDATA was taken as is
    ASSERT_EQ(nfe.infAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.infAdic.obsCont[0].xCampo, "Ped & Ref");
}

// A group that is present writes its fields even where an element is missing: texts become empty
// and codes take the first entry. The defaults of a new item therefore survive only where the
// group itself is absent; here tpAmb changes from taHomologacao to taProducao because ide exists.
TEST(ReaderEdgeCases, FoundGroupsSetEveryFieldAbsentGroupsKeepTheDefaults) {
    const TNFe nfe = loaded("no_total.xml")[0].NFe;
    EXPECT_EQ(nfe.ide.verProc, "");                               // ide is there without verProc: "Gondar" goes
    EXPECT_EQ(nfe.emit.enderEmit.nro, "SEM NUMERO");              // no enderEmit: the default stays
    // An exception to keeping the defaults: a new item starts with inContribuinte, so loading a
    // document without dest does change this field.
    EXPECT_EQ(nfe.dest.indIEDest, TindIEDest::inNaoContribuinte); // no dest group
    EXPECT_EQ(nfe.ide.tpAmb, TTipoAmbiente::taProducao);          // ide present: absent tpAmb is the first code
}

} // namespace
