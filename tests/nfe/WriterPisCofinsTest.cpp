// PIS and COFINS as written: the CST chooses the inner group, the quantity form takes the place of the percentage
// form when a quantity is given, and the ST groups appear only with values. Both taxes are written by one writer, so
// each case checks the two side by side.
#include "nfe/writer/NFeW.h"

#include <gtest/gtest.h>

#include <string>

using namespace gondar::nfe;

namespace {

// One set of figures feeds both taxes, so pis and cofins differ only in their tag names.
struct Case {
    const char* cst;
    double vBC, aliquota, valor, qBCProd, vAliqProd;
    const char* pis;    // the PIS group as written
    const char* cofins; // the COFINS group as written
};

// CST 01 and 02 give the Aliq group, 03 Qtde, 04 and 09 NT, 49 and 99 Outr. Row 04 passes 1 for
// each figure to show that NT writes none of them, while row 02 shows zeros still written in Aliq.
// Row 99 gives both a base of 50 and a quantity of 4: the quantity wins, and the base and
// percentage are dropped.
const Case kCases[] = {
    {"01", 100, 1.65, 1.65, 0, 0,
     "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>",
     "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>1.6500</pCOFINS><vCOFINS>1.65</vCOFINS></COFINSAliq></"
     "COFINS>"},
    {"02", 0, 0, 0, 0, 0,
     "<PIS><PISAliq><CST>02</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISAliq></PIS>",
     "<COFINS><COFINSAliq><CST>02</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq></"
     "COFINS>"},
    {"03", 0, 0, 5, 10, 0.5,
     "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>5.00</vPIS></PISQtde></"
     "PIS>",
     "<COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>5.00</vCOFINS></"
     "COFINSQtde></COFINS>"},
    {"04", 1, 1, 1, 1, 1, "<PIS><PISNT><CST>04</CST></PISNT></PIS>",
     "<COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS>"},
    {"09", 0, 0, 0, 0, 0, "<PIS><PISNT><CST>09</CST></PISNT></PIS>",
     "<COFINS><COFINSNT><CST>09</CST></COFINSNT></COFINS>"},
    {"49", 50, 7.6, 3.8, 0, 0,
     "<PIS><PISOutr><CST>49</CST><vBC>50.00</vBC><pPIS>7.6000</pPIS><vPIS>3.80</vPIS></PISOutr></PIS>",
     "<COFINS><COFINSOutr><CST>49</CST><vBC>50.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>3.80</vCOFINS></COFINSOutr></"
     "COFINS>"},
    {"99", 50, 7.6, 2, 4, 0.5,
     "<PIS><PISOutr><CST>99</CST><qBCProd>4.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>2.00</vPIS></PISOutr></"
     "PIS>",
     "<COFINS><COFINSOutr><CST>99</CST><qBCProd>4.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>2.00</vCOFINS></"
     "COFINSOutr></COFINS>"},
};

Currency pisCofinsMoney(double value) {
    return Currency::fromDouble(value);
}

// Cuts out the text from the PIS group up to, but not including, the closing imposto tag, so the
// ST groups are part of the result. If no PIS group was written, find returns npos and substr
// throws, which fails the test. The closing bracket in the search text keeps PISST from matching.
std::string imposto(TNFe& nfe) {
    TNFeW writer(nfe);
    writer.GerarXml();
    // Refers to a member of the local writer; the substr below returns a copy, so nothing dangles
    // after the return.
    const std::string& xml = writer.Gerador.ArquivoFormatoXML;
    const std::size_t start = xml.find("<PIS>");
    return xml.substr(start, xml.find("</imposto>") - start);
}

class WrittenPisCofins : public ::testing::TestWithParam<Case> {};

TEST_P(WrittenPisCofins, GroupChosenByTheCst) {
    const Case& c = GetParam();
    TNFe nfe;
    auto& det = nfe.det.New();
    det.prod.nItem = 1;
    // The braces follow the field order of the model: CST, base, percentage, amount, quantity,
    // amount per unit. The written amount is the third figure.
    det.imposto.PIS = {enumFromCode<TCstPis>(c.cst), pisCofinsMoney(c.vBC),     pisCofinsMoney(c.aliquota),
                       pisCofinsMoney(c.valor),      pisCofinsMoney(c.qBCProd), pisCofinsMoney(c.vAliqProd)};
    det.imposto.COFINS = {enumFromCode<TCstCofins>(c.cst), pisCofinsMoney(c.vBC),     pisCofinsMoney(c.aliquota),
                          pisCofinsMoney(c.valor),         pisCofinsMoney(c.qBCProd), pisCofinsMoney(c.vAliqProd)};
    // Comparing the joined text for equality also proves that COFINS follows PIS directly and that
    // no ST group slipped in.
    EXPECT_EQ(imposto(nfe), std::string(c.pis) + c.cofins);
}

// The CST is the whole test name, so a second row with the same CST would clash; googletest needs
// unique names.
INSTANTIATE_TEST_SUITE_P(Csts, WrittenPisCofins, ::testing::ValuesIn(kCases),
                         [](const auto& caso) { return std::string("CST") + caso.param.cst; });

TEST(WrittenPisCofinsST, PercentageOrQuantityAndTheSumIndicator) {
    TNFe nfe;
    auto& det = nfe.det.New();
    det.prod.nItem = 1;
    // The order differs from PIS and COFINS above: here the amount comes fifth, after quantity and
    // amount per unit. A base of 10 at 1.65 percent is 0.165, given as 0.17.
    det.imposto.PISST = {pisCofinsMoney(10), pisCofinsMoney(1.65), pisCofinsMoney(0),
                         pisCofinsMoney(0),  pisCofinsMoney(0.17), TIndSomaPISST::ispPISSTCompoe};
    // With base and percentage at zero and a quantity of 3 at 0.25, the quantity form is expected,
    // with 0.75 as amount. iscNenhum must leave the sum indicator out.
    det.imposto.COFINSST = {pisCofinsMoney(0),    pisCofinsMoney(0),    pisCofinsMoney(3),
                            pisCofinsMoney(0.25), pisCofinsMoney(0.75), TIndSomaCOFINSST::iscNenhum};
    const std::string xml = imposto(nfe);
    // The opening COFINS tag at the end of the search text pins the place of PISST, right before
    // COFINS.
    EXPECT_NE(xml.find("<PISST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS><indSomaPISST>1</indSomaPISST>"
                       "</PISST><COFINS>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<COFINSST><qBCProd>3.0000</qBCProd><vAliqProd>0.2500</vAliqProd><vCOFINS>0.75</vCOFINS>"
                       "</COFINSST>"),
              std::string::npos)
        << xml;
}

// An item with default values still gets a PIS group, which imposto() needs to find its start.
TEST(WrittenPisCofinsST, LeftOutWithoutValues) {
    TNFe nfe;
    nfe.det.New().prod.nItem = 1;
    const std::string xml = imposto(nfe);
    // Searched without brackets, so any tag containing the name would be caught, indSomaPISST
    // included. COFINSST does not contain PISST, hence the second search.
    EXPECT_EQ(xml.find("PISST"), std::string::npos);
    EXPECT_EQ(xml.find("COFINSST"), std::string::npos);
}

} // namespace
