// The genuine NF-e files: each loads as one document whose fields equal what the XML holds. Expected values come
// from the manifest or from a plain tag lookup over the file, never from the reader.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"

#include <gtest/gtest.h>

#include <string>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// Runs one group of checks for each row of the manifest. SetUp loads the row's file through
// TNotasFiscais and separately keeps its raw bytes; the tests then compare the loaded model with
// text cut from those bytes or with the counts and codes in the row. The load and the count of one
// are asserted first, because nfe() takes item 0 without checking. The views returned by xml()
// point into xml_, so they are valid only as long as the fixture.
class ReaderSamples : public ::testing::TestWithParam<SampleRow> {
protected:
    void SetUp() override {
        GONDAR_REQUIRE_SAMPLES();
        path_ = (sampleNfeDir() / GetParam().file).string();
        // Read in binary and apart from the loader, so "\r\n" pairs survive for the item test to
        // see.
        xml_ = fileBytes(path_);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test meets
        // an empty list.
        ASSERT_TRUE(notas_.LoadFromFile(path_));
        ASSERT_EQ(notas_.Count(), 1);
    }
    const TNFe& nfe() const { return notas_[0].NFe; }
    std::string_view xml() const { return xml_; }

    std::string path_;
    std::string xml_;
    TNotasFiscais notas_;
};

TEST_P(ReaderSamples, KeepsTheFileAndItsTextOnTheItem) {
    const NotaFiscal& nota = notas_[0];
    EXPECT_EQ(nota.NomeArq, path_);
    EXPECT_TRUE(nota.XMLOriginal.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The attributes of the infNFe start tag must reappear unchanged, including their order,
    // quotes and spacing.
    EXPECT_NE(nota.XMLOriginal.find(std::string(between(xml(), "<infNFe", ">"))), std::string::npos);
    // Checked in both directions: a file without a signature must leave XMLAssinado empty.
    const bool signedFile = xml().find("<Signature") != std::string_view::npos;
    EXPECT_EQ(!nota.XMLAssinado.empty(), signedFile);
}

TEST_P(ReaderSamples, IdentificationEqualsTheXml) {
    // Cut down to the start tag first, because a wrapper element can carry a versao attribute of
    // its own ahead of this one.
    const std::string_view infNFe = between(xml(), "<infNFe", ">");
    EXPECT_EQ(nfe().infNFe.Id, between(infNFe, "Id=\"", "\""));
    EXPECT_DOUBLE_EQ(nfe().infNFe.versao, std::stod(std::string(between(infNFe, "versao=\"", "\""))));
    const std::string_view ide = firstElement(xml(), "ide");
    EXPECT_EQ(nfe().ide.nNF, std::stoi(std::string(firstElement(ide, "nNF"))));
    EXPECT_EQ(nfe().ide.serie, std::stoi(std::string(firstElement(ide, "serie"))));
    EXPECT_EQ(nfe().ide.mod, GetParam().mod);
    EXPECT_EQ(enumToCode(nfe().ide.tpAmb), std::to_string(GetParam().tpAmb));
    EXPECT_EQ(enumToCode(nfe().ide.tpEmis), std::to_string(GetParam().tpEmis));
    EXPECT_EQ(nfe().ide.natOp, xmlText(firstElement(ide, "natOp")));
    // Layouts below version 3 hold a plain date in dEmi, later ones a date and time in dhEmi.
    // "2012-05-10" is shorter than 19 characters, so 10 are compared; "2018-08-13T17:30:05-03:00"
    // is compared up to the seconds, without its offset.
    const std::string_view issued = nfe().infNFe.versao < 3 ? firstElement(ide, "dEmi") : firstElement(ide, "dhEmi");
    EXPECT_EQ(formatIsoDateTime(nfe().ide.dhEmi).substr(0, issued.size() < 19 ? 10 : 19),
              issued.substr(0, issued.size() < 19 ? 10 : 19));
    // Names such as xNome also occur under other parties, so the lookup stays inside emit.
    const std::string_view emit = firstElement(xml(), "emit");
    EXPECT_EQ(nfe().emit.CNPJCPF, firstElement(emit, "CNPJ"));
    EXPECT_EQ(nfe().emit.xNome, xmlText(firstElement(emit, "xNome")));
}

TEST_P(ReaderSamples, ProtocolEqualsTheXml) {
    const auto& prot = nfe().procNFe;
    // A row with cStat 0 has no protocol, so the fields must still hold their defaults.
    if (GetParam().cStat == 0) {
        EXPECT_EQ(prot.chNFe, "");
        EXPECT_EQ(prot.nProt, "");
        EXPECT_EQ(prot.cStat, 0);
        return;
    }
    // The start tag has attributes, which firstElement does not match, hence the search by its
    // opening characters.
    const std::string_view protNFe = between(xml(), "<protNFe", "</protNFe>");
    EXPECT_EQ(prot.cStat, GetParam().cStat);
    EXPECT_EQ(prot.chNFe, firstElement(protNFe, "chNFe"));
    EXPECT_EQ(prot.nProt, firstElement(protNFe, "nProt"));
    EXPECT_EQ(prot.xMotivo, xmlText(firstElement(protNFe, "xMotivo")));
    EXPECT_EQ(formatIsoDateTime(prot.dhRecbto), firstElement(protNFe, "dhRecbto").substr(0, 19));
}

TEST_P(ReaderSamples, ItemsEqualTheXml) {
    const auto blocks = itemBlocks(xml());
    // Both counts are asserted before the loop, so index i exists in the blocks and in the model
    // alike.
    ASSERT_EQ(static_cast<int>(blocks.size()), GetParam().det);
    ASSERT_EQ(nfe().det.Count(), GetParam().det);
    for (int i = 0; i < nfe().det.Count(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        const std::string_view block = blocks[static_cast<std::size_t>(i)];
        const TProd& prod = nfe().det[i].prod;
        EXPECT_EQ(prod.nItem, std::stoi(std::string(between(block, "nItem=\"", "\""))));
        const std::string_view xmlProd = firstElement(block, "prod");
        EXPECT_EQ(prod.cProd, xmlText(firstElement(xmlProd, "cProd")));
        std::string description = xmlText(firstElement(xmlProd, "xProd"));
        // xmlText trims only the outer ends, so inner pairs are removed here: "A\r\nB" becomes
        // "AB". A lone "\n" stays and must be present in the model too.
        for (std::size_t crlf = description.find("\r\n"); crlf != std::string::npos; crlf = description.find("\r\n"))
            description.erase(crlf, 2); // line breaks inside the item region are dropped by design
        EXPECT_EQ(prod.xProd, description);
        EXPECT_EQ(prod.NCM, firstElement(xmlProd, "NCM"));
        EXPECT_EQ(prod.CFOP, firstElement(xmlProd, "CFOP"));
        EXPECT_EQ(prod.uCom, xmlText(firstElement(xmlProd, "uCom")));
        // Compared as whole ten-thousandths, "2.5000" being 25000, so no floating-point tolerance
        // is involved. vUnCom is a double in the model and is compared as one.
        EXPECT_EQ(prod.qCom.units(), unitsOf(firstElement(xmlProd, "qCom")));
        EXPECT_EQ(prod.vProd.units(), unitsOf(firstElement(xmlProd, "vProd")));
        EXPECT_DOUBLE_EQ(prod.vUnCom, std::stod(std::string(firstElement(xmlProd, "vUnCom"))));
        // infAdProd is a sibling of prod, so it is looked up in the whole item block.
        EXPECT_EQ(nfe().det[i].infAdProd, xmlText(firstElement(block, "infAdProd")));
    }
}

TEST_P(ReaderSamples, TotalsEqualTheXml) {
    // vProd, vICMS and vDesc can occur in the items as well; only those inside ICMSTot are totals.
    const std::string_view tot = firstElement(xml(), "ICMSTot");
    const auto& ICMSTot = nfe().total.ICMSTot;
    EXPECT_EQ(ICMSTot.vNF.units(), unitsOf(firstElement(tot, "vNF")));
    EXPECT_EQ(ICMSTot.vProd.units(), unitsOf(firstElement(tot, "vProd")));
    EXPECT_EQ(ICMSTot.vICMS.units(), unitsOf(firstElement(tot, "vICMS")));
    EXPECT_EQ(ICMSTot.vDesc.units(), unitsOf(firstElement(tot, "vDesc")));
}

TEST_P(ReaderSamples, DuplicatesEqualTheXml) {
    // Without a cobr element the lookup gives an empty text and so no blocks, which fits a row
    // with dup 0.
    const auto dups = elementsNamed(firstElement(xml(), "cobr"), "dup");
    ASSERT_EQ(static_cast<int>(dups.size()), GetParam().dup);
    ASSERT_EQ(nfe().cobr.dup.Count(), GetParam().dup);
    for (int i = 0; i < GetParam().dup; ++i) {
        const std::string_view dup = dups[static_cast<std::size_t>(i)];
        EXPECT_EQ(nfe().cobr.dup[i].nDup, xmlText(firstElement(dup, "nDup")));
        EXPECT_EQ(nfe().cobr.dup[i].vDup.units(), unitsOf(firstElement(dup, "vDup")));
        EXPECT_EQ(formatIsoDateTime(nfe().cobr.dup[i].dVenc).substr(0, 10), firstElement(dup, "dVenc"));
    }
}

TEST_P(ReaderSamples, VolumesEqualTheXml) {
    const auto vols = elementsNamed(firstElement(xml(), "transp"), "vol");
    ASSERT_EQ(static_cast<int>(vols.size()), GetParam().vol);
    ASSERT_EQ(nfe().transp.vol.Count(), GetParam().vol);
    for (int i = 0; i < GetParam().vol; ++i) {
        const std::string_view vol = vols[static_cast<std::size_t>(i)];
        const std::string_view qVol = firstElement(vol, "qVol");
        // qVol may be absent, and std::stoi throws on an empty text, so absence is mapped to 0
        // here. unitsOf does the same for the weights.
        EXPECT_EQ(nfe().transp.vol[i].qVol, qVol.empty() ? 0 : std::stoi(std::string(qVol)));
        EXPECT_EQ(nfe().transp.vol[i].esp, xmlText(firstElement(vol, "esp")));
        EXPECT_EQ(nfe().transp.vol[i].pesoL.units(), unitsOf(firstElement(vol, "pesoL")));
        EXPECT_EQ(nfe().transp.vol[i].pesoB.units(), unitsOf(firstElement(vol, "pesoB")));
    }
}

TEST_P(ReaderSamples, ComplementaryInformationEqualsTheXml) {
    const std::string_view infAdic = firstElement(xml(), "infAdic");
    EXPECT_EQ(nfe().infAdic.infCpl, xmlText(firstElement(infAdic, "infCpl")));
    EXPECT_EQ(nfe().infAdic.infAdFisco, xmlText(firstElement(infAdic, "infAdFisco")));
}

// Runs while the tests are being registered, before any of them can skip itself, so a missing
// folder has to give an empty list.
std::vector<SampleRow> rowsOrNone() {
    return std::filesystem::is_directory(sampleNfeDir()) ? sampleRows() : std::vector<SampleRow>{};
}

INSTANTIATE_TEST_SUITE_P(Genuine, ReaderSamples, ::testing::ValuesIn(rowsOrNone()), [](const auto& testInfo) {
    // Drops ".xml"; sampleRows accepts only names with that ending, so the subtraction cannot go
    // below zero.
    std::string name = testInfo.param.file.substr(0, testInfo.param.file.size() - 4);
    // GoogleTest allows only letters, digits and underscores in these names: "35-a.xml" becomes
    // "35_a". Two files that differ only in punctuation would clash.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
// Without this, GoogleTest reports a failure when the row list is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReaderSamples);

TEST(ReaderSamplesManifest, ListsEveryFile) {
    GONDAR_REQUIRE_SAMPLES();
    // sampleRows silently skips lines it cannot use, so a damaged manifest row would otherwise
    // just shrink the suite.
    EXPECT_EQ(sampleRows().size(), 35u);
}

} // namespace
