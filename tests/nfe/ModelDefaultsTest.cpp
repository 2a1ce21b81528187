/*
 * Fixes what a document, an item or a payment holds before anything is read into it. A document
 * added to a collection takes part of its starting values from the collection's settings, while
 * its remaining fields start empty, at zero or at the first member of their enumeration. Loading
 * builds on these values, so changing a default here also changes what a loaded document shows for
 * groups its text lacks.
 */
#include "nfe/model/NFe.h"

#include <gtest/gtest.h>

using namespace gondar::nfe;

namespace {

TEST(ModelDefaults, NewCollectionItemStartsWithTheDocumentDefaults) {
    TNotasFiscais notas;
    // The item lives in the collection and Add returns a reference to it, so notas must outlive
    // both item and nfe.
    const NotaFiscal& item = notas.Add();
    const TNFe& nfe = item.NFe;

    EXPECT_EQ(nfe.infNFe.versao, 4.00);
    EXPECT_EQ(nfe.ide.mod, 55);
    EXPECT_EQ(nfe.ide.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(nfe.ide.indPag, TIndicadorPagamento::ipVista);
    EXPECT_EQ(nfe.ide.verProc, "Gondar");
    // The environment, emission type, model, version and print layout expected here are the ones
    // the collection's settings can override, as the last test shows.
    EXPECT_EQ(nfe.ide.tpAmb, TTipoAmbiente::taHomologacao);
    EXPECT_EQ(nfe.ide.tpEmis, TTipoEmissao::teNormal);
    EXPECT_EQ(nfe.ide.tpImp, TTipoImpressao::tiRetrato);
    EXPECT_EQ(nfe.emit.CRT, TCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.emit.enderEmit.nro, "SEM NUMERO");
    EXPECT_EQ(nfe.emit.enderEmit.cPais, 1058);
    EXPECT_EQ(nfe.emit.enderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.dest.enderDest.cPais, 1058);
    EXPECT_EQ(nfe.dest.enderDest.xPais, "BRASIL");
    EXPECT_EQ(nfe.transp.modFrete, TModalidadeFrete::mfContaEmitente);
}

TEST(ModelDefaults, EverythingElseIsEmptyZeroOrTheFirstMember) {
    TNotasFiscais notas;
    const NotaFiscal& item = notas.Add();
    const TNFe& nfe = item.NFe;

    EXPECT_TRUE(item.XMLOriginal.empty() && item.XMLAssinado.empty() && item.NomeArq.empty() && item.Alertas.empty());
    EXPECT_TRUE(nfe.infNFe.Id.empty());
    EXPECT_EQ(nfe.ide.cNF, 0);
    EXPECT_EQ(nfe.ide.dhEmi, 0);
    EXPECT_EQ(nfe.ide.idDest, TDestinoOperacao::doInterna);
    EXPECT_EQ(nfe.ide.finNFe, TFinalidadeNFe::fnNormal);
    EXPECT_EQ(nfe.ide.indIntermed, TindIntermed::iiSemOperacao);
    // Only the issuer's address starts with a placeholder number; the recipient's stays empty
    // although both share the country defaults.
    EXPECT_TRUE(nfe.dest.enderDest.nro.empty());
    EXPECT_EQ(nfe.dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_EQ(nfe.retirada.cPais, 0);
    EXPECT_TRUE(nfe.entrega.xPais.empty());
    EXPECT_EQ(nfe.total.ICMSTot.vNF, Currency());
    EXPECT_TRUE(nfe.procNFe.chNFe.empty());
    // This differs from ide.tpAmb of the same new item, which starts as taHomologacao: the
    // protocol part takes the first member and not the collection's setting.
    EXPECT_EQ(nfe.procNFe.tpAmb, TTipoAmbiente::taProducao);
    EXPECT_EQ(nfe.procNFe.cStat, 0);
    EXPECT_EQ(nfe.det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.pag.vTroco, Currency());
}

TEST(ModelDefaults, NewItemOfTheDocument) {
    // The document is created without a collection, so these values come from the model types
    // themselves and not from any settings.
    TNFe nfe;
    const TDetCollectionItem& det = nfe.det.New();
    EXPECT_EQ(det.prod.indEscala, TIndEscala::ieNenhum);
    EXPECT_EQ(det.prod.indTot, TIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(det.prod.vUnCom, 0);
    EXPECT_EQ(det.imposto.ICMS.CST, TCSTIcms::cstVazio);
    EXPECT_EQ(det.imposto.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    EXPECT_EQ(det.imposto.IPI.CST, TCstIpi::ipi00);
    EXPECT_EQ(det.imposto.PIS.CST, TCstPis::pis01);
    EXPECT_TRUE(det.infAdProd.empty());
    EXPECT_EQ(nfe.pag.New().tPag, TFormaPagamento::fpDinheiro);
}

// Settings are taken over at the moment of Add. The first item, added before the change, keeps
// taHomologacao, while the second gets the new values; code that changes the settings must do so
// before adding.
TEST(ModelDefaults, CollectionSettingsApplyToItemsAddedAfterwards) {
    TNotasFiscais notas;
    notas.Add();
    notas.Configuracoes.Ambiente = TTipoAmbiente::taProducao;
    notas.Configuracoes.FormaEmissao = TTipoEmissao::teSVCAN;
    notas.Configuracoes.ModeloDF = 65;
    notas.Configuracoes.VersaoDF = 3.10;
    notas.Configuracoes.TipoDANFE = TTipoImpressao::tiPaisagem;
    const TNFe& later = notas.Add().NFe;
    EXPECT_EQ(later.ide.tpAmb, TTipoAmbiente::taProducao);
    EXPECT_EQ(later.ide.tpEmis, TTipoEmissao::teSVCAN);
    EXPECT_EQ(later.ide.mod, 65);
    EXPECT_EQ(later.infNFe.versao, 3.10);
    EXPECT_EQ(later.ide.tpImp, TTipoImpressao::tiPaisagem);
    EXPECT_EQ(notas[0].NFe.ide.tpAmb, TTipoAmbiente::taHomologacao);
    EXPECT_EQ(notas.Count(), 2);
}

} // namespace
