// Every group of the reader's table, read from one fixture that holds them all with distinct values, and the
// branches on the layout version.
#include "ReaderTestSupport.h"
#include "nfe/model/NFe.h"

#include <gtest/gtest.h>

using namespace gondar::nfe;
using namespace gondar::testing;

namespace {

// Currency counts ten-thousandths, so an expected amount is the written value times 10000: 15000
// stands for 1.50 and 1234600 for 123.46. Integer units keep these comparisons exact.
Currency currencyUnits(std::int64_t units) {
    return Currency::fromUnits(units);
}

// The fixture file is loaded once for the whole suite and its tests share the result. nfe() hands
// it out as a const reference, so a test cannot change through it what the next one reads.
class ReaderAllGroups : public ::testing::Test {
protected:
    // GoogleTest calls this before the first test of the suite. The count is asserted because
    // nfe() takes document 0 without checking that there is one.
    static void SetUpTestSuite() {
        notas_ = new TNotasFiscais;
        ASSERT_TRUE(notas_->LoadFromFile(readerFixture("all_groups_v400.xml").string()));
        ASSERT_EQ(notas_->Count(), 1);
    }
    static void TearDownTestSuite() { delete notas_; }
    static const TNFe& nfe() { return (*notas_)[0].NFe; }
    static TNotasFiscais* notas_;
};
TNotasFiscais* ReaderAllGroups::notas_ = nullptr;

TEST_F(ReaderAllGroups, Identification) {
    const auto& ide = nfe().ide;
    // The key after "NFe" repeats fields checked below: 35 is cUF, 55 mod, 001 serie, 000001234
    // nNF, 00005678 cNF and the last 6 cDV. As integers they lose their leading zeros, which gives
    // 1, 1234 and 5678.
    EXPECT_EQ(nfe().infNFe.Id, "NFe35230712345678000195550010000012341000056786");
    EXPECT_EQ(nfe().infNFe.versao, 4.0);
    EXPECT_EQ(ide.cUF, 35);
    EXPECT_EQ(ide.cNF, 5678);
    EXPECT_EQ(ide.natOp, "Venda de produção");
    // The 4.00 layout carries the payment indicator in the payment, so the one in ide stays at
    // none here while BillingAndPayment finds ipPrazo in pag[0].
    EXPECT_EQ(ide.indPag, TIndicadorPagamento::ipNenhum);
    EXPECT_EQ(ide.mod, 55);
    EXPECT_EQ(ide.serie, 1);
    EXPECT_EQ(ide.nNF, 1234);
    EXPECT_EQ(ide.dhEmi, encodeDateTime(2023, 7, 20, 10, 15, 30));
    EXPECT_EQ(ide.dhSaiEnt, encodeDateTime(2023, 7, 21, 8, 0, 0));
    EXPECT_EQ(ide.tpNF, TTipoNFe::tnEntrada);
    EXPECT_EQ(ide.idDest, TDestinoOperacao::doInterestadual);
    EXPECT_EQ(ide.cMunFG, 3550308);
    EXPECT_EQ(ide.cDV, 6);
    EXPECT_EQ(ide.tpAmb, TTipoAmbiente::taHomologacao);
    EXPECT_EQ(ide.finNFe, TFinalidadeNFe::fnDevolucao);
    EXPECT_EQ(ide.indFinal, TConsumidorFinal::cfConsumidorFinal);
    EXPECT_EQ(ide.indPres, TPresencaComprador::pcOutros);
    EXPECT_EQ(ide.indIntermed, TindIntermed::iiOperacaoComIntermediador);
    EXPECT_EQ(ide.verProc, "Emissor 1.0");
}

TEST_F(ReaderAllGroups, ReferencedDocuments) {
    const auto& refs = nfe().ide.NFref;
    ASSERT_EQ(refs.Count(), 4);
    EXPECT_EQ(refs[0].refNFe, "35230612345678000195550010000011111000011113");
    // The whole struct is compared, so a value read into the wrong member, or a member left
    // unread, fails here as well.
    EXPECT_EQ(refs[1].refNF, (TrefNF{35, "2306", "12345678000195", 1, 2, 77}));
    EXPECT_EQ(refs[2].refNFP, (TrefNFP{31, "2305", "12345678909", "ISENTO", "04", 0, 5}));
    EXPECT_EQ(refs[2].refNF, TrefNF{}); // its refNF element is absent, so nothing is read into it
    EXPECT_EQ(refs[3].refECF.mod, TECFModRef::ECFModRef2D);
    EXPECT_EQ(refs[3].refECF.nECF, "001");
    EXPECT_EQ(refs[3].refECF.nCOO, "000123");
}

TEST_F(ReaderAllGroups, Parties) {
    const auto& emit = nfe().emit;
    EXPECT_EQ(emit.CNPJCPF, "12345678000195");
    // A bare ampersand is not allowed in XML text, so the file holds it in escaped form and the
    // reader has to decode it; the accent tests the character encoding in the same string.
    EXPECT_EQ(emit.xNome, "Indústria & Comércio Ltda");
    EXPECT_EQ(emit.CRT, TCRT::crtSimplesNacional);
    // The postal code is kept as an integer, so 01001000 reads as 1001000, and whoever writes it
    // back must pad it to eight digits.
    EXPECT_EQ(emit.enderEmit.CEP, 1001000);
    EXPECT_EQ(emit.enderEmit.xMun, "São Paulo");
    EXPECT_EQ(emit.enderEmit.cPais, 1058); // absent: Brazil
    EXPECT_EQ(emit.enderEmit.xPais, "BRASIL");
    const auto& dest = nfe().dest;
    // CNPJCPF holds either kind of taxpayer number, told apart here by length: 14 digits for the
    // CNPJ of emit, 11 for this CPF.
    EXPECT_EQ(dest.CNPJCPF, "12345678909");
    EXPECT_EQ(dest.xNome, "José da Silva");
    EXPECT_EQ(dest.indIEDest, TindIEDest::inNaoContribuinte);
    EXPECT_EQ(dest.email, "jose@example.com");
    // The mixed case shows that this came from the file, since the default for an absent country
    // is "BRASIL".
    EXPECT_EQ(dest.enderDest.xPais, "Brasil");
    EXPECT_EQ(nfe().retirada.CNPJCPF, "99888777000166");
    EXPECT_EQ(nfe().retirada.xNome, "Depósito");
    EXPECT_EQ(nfe().entrega.CNPJCPF, "98765432100");
    EXPECT_EQ(nfe().entrega.CEP, 20040003);
    EXPECT_EQ(nfe().entrega.cPais, 0); // no country default outside the addresses of emit and dest
    ASSERT_EQ(nfe().autXML.Count(), 2);
    EXPECT_EQ(nfe().autXML[1].CNPJCPF, "22222222222");
}

TEST_F(ReaderAllGroups, ProductOfTheFirstItem) {
    ASSERT_EQ(nfe().det.Count(), 3);
    const auto& prod = nfe().det[0].prod;
    EXPECT_EQ(prod.nItem, 1);
    EXPECT_EQ(prod.cProd, "P-001");
    EXPECT_EQ(prod.xProd, "Açúcar cristal 5kg");
    ASSERT_EQ(prod.NVE.Count(), 2);
    EXPECT_EQ(prod.NVE[1].NVE, "AB0002");
    EXPECT_EQ(prod.indEscala, TIndEscala::ieRelevante);
    EXPECT_EQ(prod.CNPJFab, "33444555000166");
    EXPECT_EQ(prod.cBenef, "SP000001");
    EXPECT_EQ(prod.CFOP, "1202");
    // The figures fit together: 10 units at 12.3456789012 give 123.456789012, rounded to 123.46 in
    // vProd. The unit price has ten decimals, more than the four of Currency, so it is a double
    // and is compared as one.
    EXPECT_EQ(prod.qCom, currencyUnits(100000));
    EXPECT_DOUBLE_EQ(prod.vUnCom, 12.3456789012);
    EXPECT_EQ(prod.vProd, currencyUnits(1234600));
    EXPECT_EQ(prod.uTrib, "KG");
    EXPECT_EQ(prod.qTrib, currencyUnits(500000));
    EXPECT_EQ(prod.vFrete, currencyUnits(15000));
    EXPECT_EQ(prod.vOutro, currencyUnits(7500));
    EXPECT_EQ(prod.indTot, TIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(prod.xPed, "PED-77");
    EXPECT_EQ(prod.nItemPed, "3");
    EXPECT_EQ(nfe().det[0].infAdProd, "Lote \"A\"");
}

TEST_F(ReaderAllGroups, ProductListsOfTheFirstItem) {
    const auto& prod = nfe().det[0].prod;
    ASSERT_EQ(prod.DI.Count(), 1);
    EXPECT_EQ(prod.DI[0].nDI, "2301234567");
    EXPECT_EQ(prod.DI[0].dDI, encodeDate(2023, 6, 30));
    EXPECT_EQ(prod.DI[0].tpViaTransp, TTipoViaTransp::tvMaritima);
    EXPECT_EQ(prod.DI[0].vAFRMM, currencyUnits(100000));
    ASSERT_EQ(prod.DI[0].adi.Count(), 2);
    EXPECT_EQ(prod.DI[0].adi[1].nSeqAdic, 2);
    EXPECT_EQ(prod.DI[0].adi[1].cFabricante, "FAB2");
    ASSERT_EQ(prod.detExport.Count(), 1);
    EXPECT_EQ(prod.detExport[0].nDraw, "20230001");
    EXPECT_EQ(prod.detExport[0].nRE, "123456789012");
    EXPECT_EQ(prod.detExport[0].qExport, currencyUnits(35000));
    ASSERT_EQ(prod.rastro.Count(), 2);
    EXPECT_EQ(prod.rastro[1].nLote, "L-02");
    EXPECT_EQ(prod.rastro[1].qLote, currencyUnits(60000));
    EXPECT_EQ(prod.rastro[1].dVal, encodeDate(2024, 2, 3));
}

TEST_F(ReaderAllGroups, SpecialProductsOfTheOtherItems) {
    const auto& comb = nfe().det[1].prod.comb;
    EXPECT_EQ(comb.cProdANP, 210203001);
    EXPECT_EQ(comb.CODIF, "ABC 1");
    EXPECT_EQ(comb.CIDE.vCIDE, currencyUnits(1000));
    EXPECT_EQ(comb.encerrante.nTanque, 3);
    EXPECT_EQ(comb.encerrante.vEncFin, currencyUnits(1100000));
    EXPECT_EQ(nfe().det[1].prod.indTot, TIndicadorTotal::itNaoSomaTotalNFe);
    // The third item carries vehicle, medicine and weapon at once, which shows that the reader
    // fills these groups independently and does not stop at the first one it finds.
    const auto& veic = nfe().det[2].prod.veicProd;
    EXPECT_EQ(veic.tpOp, TTipoOperacao::toVendaConcessionaria);
    EXPECT_EQ(veic.chassi, "9BWZZZ377VT004251");
    EXPECT_EQ(veic.anoMod, 2023);
    EXPECT_EQ(veic.condVeic, TCondicaoVeiculo::cvAcabado);
    EXPECT_EQ(veic.lota, 5);
    ASSERT_EQ(nfe().det[2].prod.med.Count(), 1);
    EXPECT_EQ(nfe().det[2].prod.med[0].vPMC, currencyUnits(99900));
    ASSERT_EQ(nfe().det[2].prod.arma.Count(), 1);
    EXPECT_EQ(nfe().det[2].prod.arma[0].tpArma, TTipoArma::taUsoRestrito);
    // no indTot at all reads as 0, which is the first code of its table
    EXPECT_EQ(nfe().det[2].prod.indTot, TIndicadorTotal::itNaoSomaTotalNFe);
}

TEST_F(ReaderAllGroups, IcmsPartitionAndStRepasseRefineTheCst) {
    const auto& partition = nfe().det[0].imposto.ICMS;
    // Code 10 is also used for ordinary taxation, so the reader has to tell the partition group
    // from it and store cstPart10; the repasse group of the second item likewise turns 60 into
    // cstRep60.
    EXPECT_EQ(partition.CST, TCSTIcms::cstPart10);
    EXPECT_EQ(partition.orig, TOrigemMercadoria::oeEstrangeiraImportacaoDireta);
    EXPECT_EQ(partition.modBC, TDeterminacaoBaseIcms::dbiValorOperacao);
    EXPECT_EQ(partition.modBCST, TDeterminacaoBaseIcmsST::dbisMargemValorAgregado);
    EXPECT_EQ(partition.vICMSST, currencyUnits(72000));
    EXPECT_EQ(partition.UFST, "RJ");
    const auto& repasse = nfe().det[1].imposto.ICMS;
    EXPECT_EQ(repasse.CST, TCSTIcms::cstRep60);
    EXPECT_EQ(repasse.vICMSSTDest, currencyUnits(12000));
    const auto& simples = nfe().det[2].imposto.ICMS;
    // An item taxed under Simples Nacional carries a CSOSN in place of a CST, so only one of the
    // two is set here and CST must stay at its empty value.
    EXPECT_EQ(simples.CSOSN, TCSOSNIcms::csosn102);
    EXPECT_EQ(simples.CST, TCSTIcms::cstVazio);
}

TEST_F(ReaderAllGroups, IpiCstComesFromIpiTribOrFromTheDirection) {
    // With IPITrib present the code is taken from it. Without IPITrib or IPINT the reader falls
    // back on the invoice's direction: this file is tnEntrada, which gives ipi53, so changing its
    // tpNF would change the code expected for the second item.
    EXPECT_EQ(nfe().det[0].imposto.IPI.CST, TCstIpi::ipi50);
    EXPECT_EQ(nfe().det[0].imposto.IPI.vIPI, currencyUnits(50000));
    EXPECT_EQ(nfe().det[0].imposto.IPI.cEnq, "999");
    EXPECT_EQ(nfe().det[1].imposto.IPI.CST, TCstIpi::ipi53); // no IPITrib/IPINT in an entry invoice
    EXPECT_EQ(nfe().det[2].imposto.IPI.CST, TIPI{}.CST);     // no IPI group at all
}

TEST_F(ReaderAllGroups, OtherTaxesOfTheItems) {
    const auto& first = nfe().det[0];
    EXPECT_EQ(first.imposto.vTotTrib, currencyUnits(205000));
    EXPECT_EQ(first.imposto.ICMSUFDest.vICMSUFDest, currencyUnits(80000));
    EXPECT_EQ(first.imposto.II.vIOF, currencyUnits(1000));
    EXPECT_EQ(first.imposto.PIS.CST, TCstPis::pis01);
    EXPECT_EQ(first.imposto.PIS.vPIS, currencyUnits(16500));
    EXPECT_EQ(first.imposto.COFINS.pCOFINS, currencyUnits(76000));
    // The values of returned goods are stored on the item itself, not under imposto. The figures
    // agree: 50 percent of the first item's IPI of 5.00 is the 2.50 in vIPIDevol.
    EXPECT_EQ(first.pDevol, currencyUnits(500000));
    EXPECT_EQ(first.vIPIDevol, currencyUnits(25000));
    const auto& second = nfe().det[1].imposto;
    EXPECT_EQ(second.PIS.CST, TCstPis::pis07);
    EXPECT_EQ(second.PISST.indSomaPISST, TIndSomaPISST::ispPISSTCompoe);
    EXPECT_EQ(second.COFINSST.vCOFINS, currencyUnits(200));
    EXPECT_EQ(second.ISSQN.cListServ, "14.01");
    EXPECT_EQ(second.ISSQN.indIncentivo, TindIncentivo::iiNao);
    EXPECT_EQ(second.ISSQN.vISSQN, currencyUnits(25000));
}

TEST_F(ReaderAllGroups, Totals) {
    const auto& total = nfe().total;
    EXPECT_EQ(total.ICMSTot.vProd, currencyUnits(901734600));
    EXPECT_EQ(total.ICMSTot.vNF, currencyUnits(901948100));
    EXPECT_EQ(total.ICMSTot.vIPIDevol, currencyUnits(25000));
    EXPECT_EQ(total.ICMSTot.vTotTrib, currencyUnits(205000));
    EXPECT_EQ(total.ISSQNtot.vServ, currencyUnits(500000));
    EXPECT_EQ(total.ISSQNtot.dCompet, encodeDate(2023, 7, 20));
    EXPECT_EQ(total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSMEEPP);
    EXPECT_EQ(total.retTrib.vRetCSLL, currencyUnits(10000));
}

TEST_F(ReaderAllGroups, Transport) {
    const auto& transp = nfe().transp;
    EXPECT_EQ(transp.modFrete, TModalidadeFrete::mfContaDestinatario);
    EXPECT_EQ(transp.transporta.xNome, "Transportes Rápidos");
    EXPECT_EQ(transp.retTransp.CFOP, "5352");
    EXPECT_EQ(transp.retTransp.cMunFG, 3509502);
    EXPECT_EQ(transp.veicTransp.placa, "ABC1D23");
    ASSERT_EQ(transp.reboque.Count(), 1);
    EXPECT_EQ(transp.reboque[0].UF, "MG");
    ASSERT_EQ(transp.vol.Count(), 2);
    EXPECT_EQ(transp.vol[0].qVol, 3);
    EXPECT_EQ(transp.vol[0].pesoB, currencyUnits(327500));
    ASSERT_EQ(transp.vol[0].lacres.Count(), 2);
    EXPECT_EQ(transp.vol[0].lacres[1].nLacre, "L2");
    EXPECT_EQ(transp.vol[1].esp, "PALETE");
    // The second volume has no seals; a count of 0 shows that those of the first are not carried
    // over.
    EXPECT_EQ(transp.vol[1].lacres.Count(), 0);
}

TEST_F(ReaderAllGroups, BillingAndPayment) {
    EXPECT_EQ(nfe().cobr.fat.nFat, "FAT-1");
    EXPECT_EQ(nfe().cobr.fat.vLiq, currencyUnits(901948100));
    ASSERT_EQ(nfe().cobr.dup.Count(), 2);
    EXPECT_EQ(nfe().cobr.dup[1].nDup, "002");
    EXPECT_EQ(nfe().cobr.dup[1].dVenc, encodeDate(2023, 9, 20));
    EXPECT_EQ(nfe().cobr.dup[1].vDup, currencyUnits(450974100));
    const auto& pag = nfe().pag;
    // pag is a list of payments that also has a field of its own: the change of 5.19 belongs to
    // the whole group, while method, card and indicator belong to each entry.
    EXPECT_EQ(pag.vTroco, currencyUnits(51900));
    ASSERT_EQ(pag.Count(), 2);
    EXPECT_EQ(pag[0].indPag, TIndicadorPagamento::ipPrazo);
    EXPECT_EQ(pag[0].tPag, TFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(pag[0].tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(pag[0].tBand, TBandeiraCartao::bcMasterCard);
    EXPECT_EQ(pag[0].cAut, "AUT123");
    EXPECT_EQ(pag[1].tPag, TFormaPagamento::fpPagamentoInstantaneo);
    // The instant payment has no authorisation code, and the AUT123 of the card payment before it
    // must not show up here.
    EXPECT_EQ(pag[1].cAut, "");
}

TEST_F(ReaderAllGroups, AdditionalGroups) {
    EXPECT_EQ(nfe().infIntermed.idCadIntTran, "LOJA1");
    const auto& inf = nfe().infAdic;
    EXPECT_EQ(inf.infAdFisco, "Fisco diz");
    EXPECT_EQ(inf.infCpl, "Pedido 77; entregar até 25/07");
    ASSERT_EQ(inf.obsCont.Count(), 2);
    // In the NF-e layout xCampo is an attribute of obsCont and xTexto a child element, so this
    // pair checks both ways of reading a value.
    EXPECT_EQ(inf.obsCont[1].xCampo, "Rota");
    EXPECT_EQ(inf.obsCont[1].xTexto, "Norte");
    ASSERT_EQ(inf.obsFisco.Count(), 1);
    EXPECT_EQ(inf.obsFisco[0].xCampo, "Regime");
    ASSERT_EQ(inf.procRef.Count(), 1);
    EXPECT_EQ(inf.procRef[0].indProc, TIndicadorProcesso::ipJusticaFederal);
    EXPECT_EQ(nfe().exporta.xLocExporta, "Porto de Santos");
    EXPECT_EQ(nfe().compra.xPed, "PC-9");
    EXPECT_EQ(nfe().infRespTec.idCSRT, 1);
    EXPECT_EQ(nfe().infRespTec.hashCSRT, "aGFzaA==");
}

TEST_F(ReaderAllGroups, SugarCane) {
    const auto& cana = nfe().cana;
    EXPECT_EQ(cana.safra, "2022/2023");
    ASSERT_EQ(cana.forDia.Count(), 2);
    EXPECT_EQ(cana.forDia[1].dia, 2);
    EXPECT_EQ(cana.forDia[1].qtde, currencyUnits(125000));
    // This quantity is a double, unlike the daily qtde above, which is a Currency of 12.5.
    EXPECT_DOUBLE_EQ(cana.qTotAnt, 100.25);
    ASSERT_EQ(cana.deduc.Count(), 1);
    EXPECT_EQ(cana.deduc[0].xDed, "Frete");
    EXPECT_EQ(cana.vLiqFor, currencyUnits(4970000));
}

TEST_F(ReaderAllGroups, SignatureQrCodeAndProtocol) {
    // The reference is "#" followed by infNFe.Id, and chNFe below is the same key without "NFe";
    // in the fixture the three have to change together.
    EXPECT_EQ(nfe().Signature.URI, "#NFe35230712345678000195550010000012341000056786");
    EXPECT_EQ(nfe().Signature.DigestValue, "ZGlnZXN0");
    EXPECT_EQ(nfe().Signature.X509Certificate, "Y2VydA==");
    EXPECT_EQ(nfe().infNFeSupl.qrCode,
              "https://example.com/qr?p=35230712345678000195550010000012341000056786|2|2|1|ABC");
    const auto& prot = nfe().procNFe;
    EXPECT_EQ(prot.tpAmb, TTipoAmbiente::taHomologacao);
    EXPECT_EQ(prot.verAplic, "SP_NFE_PL009_V4");
    EXPECT_EQ(prot.chNFe, "35230712345678000195550010000012341000056786");
    EXPECT_EQ(prot.dhRecbto, encodeDateTime(2023, 7, 20, 10, 20, 5));
    EXPECT_EQ(prot.nProt, "135230000012345");
    EXPECT_EQ(prot.cStat, 100);
    EXPECT_EQ(prot.xMotivo, "Autorizado o uso da NF-e");
    // The signed XML hangs on the list entry, not on TNFe, and only its presence is checked.
    EXPECT_FALSE((*notas_)[0].XMLAssinado.empty());
}

TEST(ReaderLayoutVersions, Layout200ReadsDatesAndSkipsLaterFields) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(readerFixture("layout_v200_apostrophes.xml").string()));
    const TNFe& nfe = notas[0].NFe;
    EXPECT_EQ(nfe.infNFe.versao, 2.0);
    EXPECT_EQ(nfe.ide.indPag, TIndicadorPagamento::ipPrazo);
    EXPECT_EQ(nfe.ide.dhEmi, encodeDate(2011, 10, 3));
    // Layout 2.00 splits the departure: dhSaiEnt holds the date alone and hSaiEnt the time of day,
    // 14:30:15. In the 4.00 fixture dhSaiEnt holds both.
    EXPECT_EQ(nfe.ide.dhSaiEnt, encodeDate(2011, 10, 4));
    EXPECT_EQ(nfe.ide.hSaiEnt, encodeTime(14, 30, 15));
    EXPECT_EQ(nfe.ide.idDest, TIde{}.idDest);     // from 3.00 only
    EXPECT_EQ(nfe.ide.indFinal, TIde{}.indFinal); // from 3.00 only
    EXPECT_EQ(nfe.dest.idEstrangeiro, "");
    EXPECT_EQ(nfe.dest.IM, "");
    EXPECT_EQ(nfe.dest.indIEDest, TDest{}.indIEDest);
    EXPECT_EQ(nfe.dest.IE, "123");
    ASSERT_EQ(nfe.det.Count(), 2); // items found with the apostrophe as quote character
    // The apostrophe inside the text must not be taken for the end of a quoted value, although
    // this file quotes its attributes with apostrophes.
    EXPECT_EQ(nfe.det[0].prod.xProd, "D'Agua mineral");
    EXPECT_EQ(nfe.det[1].prod.nItem, 2);
    EXPECT_EQ(nfe.det[1].prod.vProd, currencyUnits(15000));
    EXPECT_EQ(nfe.det[0].prod.indEscala, TIndEscala::ieNenhum); // from 4.00 only
    EXPECT_EQ(nfe.total.ISSQNtot.vServ, currencyUnits(10000));
    EXPECT_EQ(nfe.total.ISSQNtot.dCompet, 0); // from 3.00 only
    EXPECT_EQ(nfe.pag.Count(), 0);            // from 3.00 only
    EXPECT_EQ(nfe.procNFe.nProt, "325110000000001");
}

TEST(ReaderLayoutVersions, Layout310RepeatsPag) {
    TNotasFiscais notas;
    ASSERT_TRUE(notas.LoadFromFile(readerFixture("layout_v310_pag_list.xml").string()));
    const TNFe& nfe = notas[0].NFe;
    // 3.1 has no exact binary form, so this comparison allows a small rounding difference; 2.0 and
    // 4.0 are exact and need none.
    EXPECT_DOUBLE_EQ(nfe.infNFe.versao, 3.1);
    EXPECT_EQ(nfe.ide.indPag, TIndicadorPagamento::ipOutras);
    EXPECT_EQ(nfe.ide.dhEmi, encodeDateTime(2015, 1, 20, 8, 0, 0));
    EXPECT_EQ(nfe.ide.indPres, TPresencaComprador::pcPresencial);
    EXPECT_EQ(nfe.ide.indIntermed, TIde{}.indIntermed); // from 4.00 only
    EXPECT_EQ(nfe.det[0].prod.CNPJFab, "");
    // Layout 3.10 writes one pag element per payment, where 4.00 has one pag with a detPag for
    // each; both must end up as the same kind of list.
    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag[0].tPag, TFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag[1].vPag, currencyUnits(200000));
    EXPECT_EQ(nfe.pag[1].tBand, TBandeiraCartao::bcElo);
    EXPECT_EQ(nfe.pag[1].cAut, "X9");
}

} // namespace
