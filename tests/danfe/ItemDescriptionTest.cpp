/*
 * Checks the text printed in the description column of an item: the product name, followed by the
 * additional text and by blocks for vehicles, medicines, batches, weapons and fuel. ManterXProd
 * gives the whole text, while the per-block functions give the part after the name, which is why
 * their expected strings begin with a line break. Items are addressed by their index in nota.det,
 * so a test adds one with novoItem before asking for index 0.
 */
#include "danfe/data/ItemDescription.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/data/SystemDateText.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

TEST(ManterXProd, PutsEachPartOfTheAdditionalTextOnItsOwnLine) {
    auto nota = notaAutorizada();
    // The semicolon separates the parts and the outer blanks are trimmed, so " LOTE 5;VAL 12/2025
    // " becomes two lines.
    novoItem(nota, "ARROZ 5KG").infAdProd = " LOTE 5;VAL 12/2025 ";
    EXPECT_EQ(ManterXProd(nota, 0, kSettings), "ARROZ 5KG\r\nLOTE 5\r\nVAL 12/2025");

    // Without line breaks, " - " takes the place of both the break after the name and the
    // semicolon.
    RendererSettings semQuebra;
    semQuebra.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(ManterXProd(nota, 0, semQuebra), "ARROZ 5KG - LOTE 5 - VAL 12/2025");

    // Additional text made of blanks counts as absent, so no separator trails the name.
    nota.det[0].infAdProd = "   ";
    EXPECT_EQ(ManterXProd(nota, 0, kSettings), "ARROZ 5KG");
}

TEST(ManterVeiculos, ListsTheVehicleDetails) {
    auto nota = notaAutorizada();
    auto& veic = novoItem(nota, "CARRO").prod.veicProd;
    veic.chassi = "9BWZZZ377VT004251";
    veic.xCor = "PRATA";
    veic.nSerie = "123";
    veic.tpComb = "16";
    veic.nMotor = "M1";
    veic.anoMod = 2020;
    veic.anoFab = 2019;
    EXPECT_EQ(ManterXProd(nota, 0, kSettings), "CARRO\r\nCHASSI: 9BWZZZ377VT004251\r\nNOME DA COR: PRATA\r\n"
                                               "NÚMERO DE SÉRIE: 123\r\nCOMBUSTÍVEL: 16-ÁLCOOL/GASOLINA\r\n"
                                               "NÚMERO DO MOTOR: M1\r\nANO DO MODELO: 2020\r\n"
                                               "ANO DE FABRICAÇÃO: 2019\r\n");
    RendererSettings semDetalhes;
    semDetalhes.ImprimeDetalhamentoEspecifico = false;
    EXPECT_EQ(ManterXProd(nota, 0, semDetalhes), "CARRO");
}

// One-digit codes are padded, so "1" prints as 01. Zero, 19, an empty code and a trailing letter
// as in "2x" give the fallback text instead of a partial match.
TEST(TextoTipoCombustivel, NamesKnownCodesOnly) {
    EXPECT_EQ(TextoTipoCombustivel("1"), "01-ÁLCOOL");
    EXPECT_EQ(TextoTipoCombustivel("02"), "02-GASOLINA");
    EXPECT_EQ(TextoTipoCombustivel("10"), "10-DIESEL / GNC");
    EXPECT_EQ(TextoTipoCombustivel("18"), "18-GASOLINA/ELÉTRICO");
    EXPECT_EQ(TextoTipoCombustivel("19"), "NÃO DEFINIDO");
    EXPECT_EQ(TextoTipoCombustivel("0"), "NÃO DEFINIDO");
    EXPECT_EQ(TextoTipoCombustivel(""), "NÃO DEFINIDO");
    EXPECT_EQ(TextoTipoCombustivel("2x"), "NÃO DEFINIDO");
}

TEST(ManterMedicamentos, Layout400PrintsTheAnvisaCodeAndMaximumPrice) {
    auto nota = notaAutorizada();
    auto& prod = novoItem(nota, "REMEDIO").prod;
    auto& med = prod.med.New();
    med.cProdANVISA = "1234567890123";
    med.vPMC = dinheiro(45.9);
    // This second medicine has no maximum price, so its PMC line is left out instead of printing
    // zero.
    prod.med.New().cProdANVISA = "ISENTO";
    EXPECT_EQ(ManterMedicamentos(nota, 0, kSettings),
              "\r\nC.P. ANVISA 1234567890123\r\nPMC: R$45,90\r\nC.P. ANVISA ISENTO\r\n");
}

TEST(ManterMedicamentos, EarlierLayoutsPrintTheBatch) {
    auto nota = notaAutorizada();
    // The layout version picks the fields: at 3.10 the batch, quantity and dates are printed, not
    // the ANVISA code.
    nota.infNFe.versao = 3.10;
    auto& med = novoItem(nota, "REMEDIO").prod.med.New();
    med.nLote = "L1";
    med.qLote = dinheiro(12.5);
    med.dFab = nfe::encodeDate(2019, 1, 2);
    med.dVal = nfe::encodeDate(2021, 1, 2);
    EXPECT_EQ(ManterMedicamentos(nota, 0, kSettings),
              "\r\nLOTE: L1\r\nQTD: 12,500\r\nFAB: 02/01/2019\r\nVAL: 02/01/2021\r\n");
    RendererSettings americano;
    // The locale changes the dates alone: 2 January 2019 turns into 1/2/19, while the quantity
    // keeps its decimal comma.
    americano.Localidade = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(ManterMedicamentos(nota, 0, americano), "\r\nLOTE: L1\r\nQTD: 12,500\r\nFAB: 1/2/19\r\nVAL: 1/2/21\r\n");
}

TEST(ManterRastro, ListsEveryBatch) {
    auto nota = notaAutorizada();
    auto& prod = novoItem(nota, "LEITE").prod;
    auto& lote = prod.rastro.New();
    lote.nLote = "A1";
    lote.qLote = dinheiro(10);
    lote.dFab = nfe::encodeDate(2024, 1, 5);
    lote.dVal = nfe::encodeDate(2024, 6, 5);
    lote.cAgreg = "99";
    auto& outro = prod.rastro.New();
    outro.nLote = "B2";
    // Batch quantities have two decimals here, against three for medicines, so 2.345 rounds up to
    // 2,35. The missing aggregation code drops its line.
    outro.qLote = dinheiro(2.345);
    outro.dFab = nfe::encodeDate(2024, 2, 1);
    outro.dVal = nfe::encodeDate(2024, 8, 1);
    EXPECT_EQ(ManterXProd(nota, 0, kSettings), "LEITE\r\nLOTE: A1\r\nQTD: 10,00\r\nFAB: 05/01/2024\r\n"
                                               "VAL: 05/06/2024\r\nC.AGREGAÇÃO: 99\r\nLOTE: B2\r\nQTD: 2,35\r\n"
                                               "FAB: 01/02/2024\r\nVAL: 01/08/2024\r\n");
}

TEST(ManterArma, ListsEveryWeapon) {
    auto nota = notaAutorizada();
    auto& arma = novoItem(nota, "PISTOLA").prod.arma.New();
    arma.tpArma = nfe::TTipoArma::taUsoRestrito;
    arma.nSerie = "S1";
    arma.nCano = "C1";
    arma.descr = "CAL 9MM";
    EXPECT_EQ(ManterArma(nota, 0, kSettings), "\r\nTIPO DE ARMA: 1-USO RESTRITO\r\nNo. SÉRIE ARMA: S1\r\n"
                                              "No. SÉRIE CANO: C1\r\nDESCRIÇÃO ARMA: CAL 9MM\r\n");
    nota.det[0].prod.arma[0].tpArma = nfe::TTipoArma::taUsoPermitido;
    EXPECT_NE(ManterArma(nota, 0, kSettings).find("TIPO DE ARMA: 0-USO PERMITIDO\r\n"), std::string::npos);
}

TEST(ManterCombustivel, ListsOnlyTheFuelDetailsPresent) {
    auto nota = notaAutorizada();
    auto& comb = novoItem(nota, "GASOLINA").prod.comb;
    comb.cProdANP = 320102001;
    comb.UFCons = "SP";
    EXPECT_EQ(ManterCombustivel(nota, 0, kSettings), "\r\nCÓD. PRODUTO ANP: 320102001\r\nUF DE CONSUMO: SP\r\n");

    comb.CODIF = "123";
    comb.qTemp = dinheiro(1000.1234);
    // The order is base, rate, amount: 1000 at 0,1 gives 100. Base and rate print four decimals,
    // the amount two.
    comb.CIDE = {dinheiro(1000), dinheiro(0.1), dinheiro(100)};
    comb.encerrante.nBico = 2;
    comb.encerrante.nTanque = 1;
    comb.encerrante.vEncIni = dinheiro(100.5);
    comb.encerrante.vEncFin = dinheiro(1100.5);
    EXPECT_EQ(ManterCombustivel(nota, 0, kSettings),
              "\r\nCÓD. PRODUTO ANP: 320102001\r\nAUTORIZAÇÃO/CODIF: 123\r\n"
              "QTD. FATURADA TEMP. AMBIENTE: 1.000,1234\r\nUF DE CONSUMO: SP\r\n"
              "BASE DE CÁLCULO CIDE: 1.000,0000\r\nALÍQUOTA CIDE: 0,1000\r\nVALOR CIDE: 100,00\r\n"
              "ENCERRANTE\r\nBICO: 2\r\nTANQUE: 1\r\nNO INÍCIO: 100,500\r\nNO FINAL: 1.100,500\r\n");
    // An unset pump number leaves the BOMBA line out; once set, it goes between nozzle and tank.
    comb.encerrante.nBomba = 7;
    EXPECT_NE(ManterCombustivel(nota, 0, kSettings).find("BICO: 2\r\nBOMBA: 7\r\nTANQUE: 1"), std::string::npos);

    // The ANP code gates the block: with zero nothing is printed, even though the other fuel
    // fields are still filled.
    comb.cProdANP = 0;
    EXPECT_EQ(ManterCombustivel(nota, 0, kSettings), "");
}

TEST(ManterinfAdProd, KeepsTheOrderOfTheBlocks) {
    auto nota = notaAutorizada();
    auto& det = novoItem(nota, "KIT");
    det.infAdProd = "OBS";
    det.prod.rastro.New().nLote = "R";
    det.prod.comb.cProdANP = 1;
    det.prod.med.New().cProdANVISA = "M";
    const auto texto = ManterinfAdProd(nota, 0, kSettings);
    const auto obs = texto.find("OBS");
    const auto med = texto.find("C.P. ANVISA M");
    const auto lote = texto.find("LOTE: R");
    const auto anp = texto.find("CÓD. PRODUTO ANP");
    // find returns npos, the largest value, for a missing text. Checking the last position is
    // enough, since the chain of less-than checks below then fails if an earlier block is missing.
    ASSERT_NE(anp, std::string::npos);
    EXPECT_LT(obs, med);
    EXPECT_LT(med, lote);
    EXPECT_LT(lote, anp);
}

} // namespace
