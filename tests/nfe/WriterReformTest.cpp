// The writer on the consumption-tax reform's groups: each in the layout's place and order, mandatory amounts written
// even when zero, optional ones only when present.
#include "ReaderTestSupport.h"
#include "nfe/model/NotasFiscais.h"
#include "nfe/writer/NFeW.h"

#include <gtest/gtest.h>

#include <string>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// Gives the writer the same number on each run, so the output does not vary. The bound is ignored,
// which suits only callers whose range includes this value.
class ReformFixedRandom : public RandomSource {
public:
    int below(int) override { return 24681357; }
};

// Each call builds a new writer, so a test can change the document and write it again without
// leftovers. The random source is declared before the writer and therefore outlives it.
std::string written(TNFe& nfe) {
    ReformFixedRandom random;
    TNFeW writer(nfe, {}, random);
    writer.GerarXml();
    return writer.Gerador.ArquivoFormatoXML;
}

// Loads a fixture through the reader, so these tests cover reading and writing together. A failed
// load throws with the fixture's name instead of going on to index the list. The document is
// returned by value because notas ends with this function.
TNFe read(const std::string& fixture) {
    TNotasFiscais notas;
    if (!notas.LoadFromFile(readerFixture("reform/" + fixture).string())) throw std::runtime_error(fixture);
    return notas[0].NFe;
}

// The text from `from` through the first `to` after it.
std::string_view span(std::string_view text, std::string_view from, std::string_view to) {
    // Both markers are part of the result, and it is empty when either is missing. The result is a
    // view into text, so the string behind it must live as long as the view is used.
    const std::size_t start = text.find(from);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(to, start);
    return end == std::string_view::npos ? std::string_view{} : text.substr(start, end + to.size() - start);
}

TEST(WriterReform, ItemTaxesInTheLayoutsOrder) {
    TNFe nfe = read("deferral.xml");
    const std::string xml = written(nfe);
    // Zero amounts stay in: the municipal rate is 0.0000 and its tax 0.00, yet both are written.
    // In each of the three taxes the deferral group sits between the rate and the resulting
    // amount.
    EXPECT_EQ(span(xml, "</COFINS>", "</imposto>"),
              "</COFINS><IBSCBS><CST>510</CST><cClassTrib>510001</cClassTrib><gIBSCBS><vBC>13.48</vBC><gIBSUF>"
              "<pIBSUF>0.1000</pIBSUF><gDif><pDif>10.0000</pDif><vDif>0.01</vDif></gDif><vIBSUF>0.01</vIBSUF>"
              "</gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><gDif><pDif>20.0000</pDif><vDif>0.02</vDif></gDif>"
              "<vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.01</vIBS><gCBS><pCBS>0.9000</pCBS><gDif><pDif>30.0000</pDif>"
              "<vDif>0.03</vDif></gDif><vCBS>0.12</vCBS></gCBS></gIBSCBS></IBSCBS></imposto>");
    // An empty span here means that no retTrib group was written.
    EXPECT_EQ(span(xml, "</retTrib>", "</total>").size(), 0u);
    // The span starts at the end of ICMSTot, so anything written between the two totals would
    // break the match.
    EXPECT_EQ(span(xml, "</ICMSTot>", "<gIBS>"), "</ICMSTot><IBSCBSTot><vBCIBSCBS>13.48</vBCIBSCBS><gIBS>");
    // The figures agree: 13.48 plus 0.01 of IBS and 0.12 of CBS is 13.61.
    EXPECT_EQ(span(xml, "</IBSCBSTot>", "</total>"), "</IBSCBSTot><vNFTot>13.61</vNFTot></total>");
}

TEST(WriterReform, SelectiveTaxBeforeIbsCbsAndItsTotalFirst) {
    TNFe nfe = read("selective_tax_per_unit.xml");
    const std::string xml = written(nfe);
    // The tax matches its per-unit figures: 4.75 units at 0.685 give 3.25375, or 3.25. The zero
    // percentage is still written beside them.
    EXPECT_EQ(span(xml, "<IS>", "<IBSCBS>"),
              "<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>13.48</vBCIS><pIS>0.0000</pIS>"
              "<pISEspec>0.6850</pISEspec><uTrib>LT</uTrib><qTrib>4.7500</qTrib><vIS>3.25</vIS></IS><IBSCBS>");
    EXPECT_EQ(span(xml, "</ICMSTot>", "<IBSCBSTot>"), "</ICMSTot><ISTot><vIS>3.25</vIS></ISTot><IBSCBSTot>");
    // Without pISEspec, uTrib and qTrib the selective tax is written without them.
    auto& is = *nfe.det[0].imposto.IS;
    // The reference points into nfe itself, so clearing these fields changes what the next call to
    // written() produces.
    is.pISEspec.reset();
    is.uTrib.clear();
    is.qTrib.reset();
    // The view refers to a temporary string, which lasts until the end of this full expression;
    // storing the span in a variable would leave it dangling.
    EXPECT_EQ(span(written(nfe), "<pIS>", "</IS>"), "<pIS>0.0000</pIS><vIS>3.25</vIS></IS>");
}

// Each search text includes the neighbouring tags, so a field with the right value in the wrong
// place fails as well.
TEST(WriterReform, IdentificationAndItemFieldsInPlace) {
    TNFe nfe = read("credit_note.xml");
    const std::string xml = written(nfe);
    EXPECT_NE(xml.find("</dhSaiEnt><dPrevEntrega>2025-07-10</dPrevEntrega><tpNF>"), std::string::npos);
    EXPECT_NE(xml.find("<cMunFG>1504208</cMunFG><cMunFGIBS>1501402</cMunFGIBS><tpImp>"), std::string::npos);
    EXPECT_NE(xml.find("<finNFe>5</finNFe><tpNFCredito>04</tpNFCredito><indFinal>"), std::string::npos);
    // gCompraGov has to be the last group in ide, after the referenced documents.
    EXPECT_NE(xml.find("</NFref><gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>10.0000</pRedutor><tpOperGov>1"
                       "</tpOperGov></gCompraGov></ide>"),
              std::string::npos);
    EXPECT_NE(xml.find("<indTot>1</indTot><indBemMovelUsado>1</indBemMovelUsado>"), std::string::npos);
    EXPECT_NE(xml.find("</infAdProd><vItem>13.48</vItem><DFeReferenciado><chaveAcesso>"
                       "35250137241249000107550014231152171571688010</chaveAcesso><nItem>7</nItem></DFeReferenciado>"
                       "</det>"),
              std::string::npos);
}

TEST(WriterReform, ChoiceGroupsAndRepeatedKeys) {
    TNFe compra = read("government_purchase.xml");
    // The two keys must share one group and keep their order; they differ only in the last two
    // digits.
    EXPECT_NE(written(compra).find("<gPagAntecipado><refNFe>35250137241249000107550014231152171571688010</refNFe>"
                                   "<refNFe>35250137241249000107550014231152171571688029</refNFe></gPagAntecipado>"),
              std::string::npos);
    TNFe debito = read("debit_note.xml");
    // gAjusteCompet stands directly after cClassTrib, the place where the deferral document has
    // gIBSCBS.
    EXPECT_NE(written(debito).find("<cClassTrib>811001</cClassTrib><gAjusteCompet><competApur>2025-06</competApur>"
                                   "<vIBS>0.01</vIBS><vCBS>0.12</vCBS></gAjusteCompet><gCredPresIBSZFM>"),
              std::string::npos);
    TNFe mono = read("mono_phase.xml");
    EXPECT_NE(written(mono).find("<gIBSCBSMono><gMonoPadrao><qBCMono>450.0000</qBCMono><adRemIBS>0.0260</adRemIBS>"),
              std::string::npos);
}

// A document without the reform's groups writes none of their tags.
TEST(WriterReform, NothingOfTheReformWithoutIt) {
    // A bare item with only its number set, so none of the optional groups has a value.
    TNFe nfe;
    nfe.det.New().prod.nItem = 1;
    const std::string xml = written(nfe);
    // The tags are searched with their brackets, so <IS> cannot match a longer name such as
    // <ISTot>. The tag is printed on failure because the loop shares one expectation.
    for (const char* tag : {"<IS>", "<IBSCBS>", "<ISTot>", "<IBSCBSTot>", "<vNFTot>", "<vItem>", "<gCompraGov>",
                            "<cMunFGIBS>", "<dPrevEntrega>", "<tpNFDebito>", "<tpNFCredito>", "<DFeReferenciado>"})
        EXPECT_EQ(xml.find(tag), std::string::npos) << tag;
}

} // namespace
