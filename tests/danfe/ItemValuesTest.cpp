/*
 * Checks the values of one item row: product code, tax situation, discount, and the columns that
 * CalcularLinhaItem gathers as ready-formatted strings. Most tests build a note with
 * notaAutorizada(), add an item through novoItem() and ask for index 0. The percentage discount is
 * tested through the whole row, so its rounding and formatting are covered as well. The settings
 * decide between GTIN and product code, between percentage and amount, and on the number of
 * decimals.
 */
#include "danfe/data/ItemValues.h"
#include "DanfeDocuments.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// The GTIN is printed when there is one after trimming; the literal SEM GTIN and blank values fall
// back to the trimmed product code.
TEST(ManterCodigo, PrefersARealGtin) {
    struct Case {
        const char* cEAN;
        const char* expected;
    };
    const Case cases[] = {{"7891234567895", "7891234567895"},
                          {" 7891234567895 ", "7891234567895"},
                          {"SEM GTIN", "P1"},
                          {"", "P1"},
                          {"  ", "P1"}};
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        auto& det = novoItem(nota);
        det.prod.cEAN = c.cEAN;
        det.prod.cProd = " P1 ";
        EXPECT_EQ(ManterCodigo(nota, 0, RendererSettings{}), c.expected) << "cEAN '" << c.cEAN << "'";
    }
    auto nota = notaAutorizada();
    novoItem(nota).prod.cEAN = "7891234567895";
    RendererSettings semEan;
    semEan.ImprimeCodigoEan = false;
    EXPECT_EQ(ManterCodigo(nota, 0, semEan), "P1");
}

// The result is the origin digit followed by the situation code. Simples Nacional and MEI take the
// CSOSN, giving 0 and 102 = 0102, whereas the normal regime and Simples with excess revenue take
// the CST, giving 1 and 00 = 100 for a direct import.
TEST(ManterCst, JoinsOriginAndSituationByRegime) {
    using nfe::TCRT;
    struct Case {
        TCRT crt;
        nfe::TOrigemMercadoria orig;
        nfe::TCSTIcms cst;
        nfe::TCSOSNIcms csosn;
        const char* expected;
    };
    const Case cases[] = {
        {TCRT::crtRegimeNormal, nfe::TOrigemMercadoria::oeNacional, nfe::TCSTIcms::cst60, nfe::TCSOSNIcms::csosnVazio,
         "060"},
        {TCRT::crtSimplesExcessoReceita, nfe::TOrigemMercadoria::oeEstrangeiraImportacaoDireta, nfe::TCSTIcms::cst00,
         nfe::TCSOSNIcms::csosnVazio, "100"},
        {TCRT::crtSimplesNacional, nfe::TOrigemMercadoria::oeNacional, nfe::TCSTIcms::cstVazio,
         nfe::TCSOSNIcms::csosn102, "0102"},
        {TCRT::crtMEI, nfe::TOrigemMercadoria::oeNacional, nfe::TCSTIcms::cstVazio, nfe::TCSOSNIcms::csosn102, "0102"},
        {TCRT::crtRegimeNormal, nfe::TOrigemMercadoria::oeNacional, nfe::TCSTIcms::cstPart10,
         nfe::TCSOSNIcms::csosnVazio, "010"},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        nota.emit.CRT = c.crt;
        auto& icms = novoItem(nota).imposto.ICMS;
        icms.orig = c.orig;
        icms.CST = c.cst;
        icms.CSOSN = c.csosn;
        EXPECT_EQ(ManterCst(nota, 0), c.expected);
    }
    auto nota = notaAutorizada();
    // An item with a service list code falls under ISSQN, so its ICMS situation stays blank.
    novoItem(nota).imposto.ISSQN.cListServ = "14.01";
    EXPECT_EQ(ManterCst(nota, 0), "");
}

// The percentage is 100 × discount / (quantity × unit price). With 2 × 0,125 the gross value is
// 0,25 and 0,05 off gives 20,00; rounding the price to 0,13 first would give 19,23. Zero price,
// zero quantity and a negative discount print 0,00.
TEST(ManterVDesc, GivesThePercentageOfTheGrossValue) {
    struct Case {
        double qCom;
        double vUnCom;
        double vDesc;
        const char* expected;
    };
    const Case cases[] = {
        {4, 25.0, 10, "10,00"},                                                // 10,00 off 4 x 25,00
        {3, 10.0, 1, "3,33"},                                                  // 1 of 30
        {2, 0.125, 0.05, "20,00"}, {4, 25.0, 0, "0,00"}, {4, 0.0, 10, "0,00"}, // no price: no division
        {0, 25.0, 10, "0,00"},                                                 // no quantity: no division
        {4, 25.0, -1, "0,00"},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        auto& prod = novoItem(nota).prod;
        prod.qCom = dinheiro(c.qCom);
        prod.vUnCom = c.vUnCom;
        prod.vDesc = dinheiro(c.vDesc);
        const auto linha = CalcularLinhaItem(nota, 0, RendererSettings{});
        EXPECT_EQ(linha.desconto, c.expected) << c.vDesc << " off " << c.qCom << " x " << c.vUnCom;
    }
    auto nota = notaAutorizada();
    novoItem(nota).prod.vDesc = dinheiro(2.5);
    RendererSettings emValor;
    // With percentages off the function returns the discount amount itself.
    emValor.ImprimeDescPorPercentual = false;
    EXPECT_DOUBLE_EQ(ManterVDesc(nota, 0, emValor), 2.5);
    EXPECT_TRUE(ManterColunaDesconto(nota, RendererSettings{}));
}

TEST(CalcularLinhaItem, FormatsEveryColumn) {
    auto nota = notaAutorizada();
    auto& det = novoItem(nota, "PARAFUSO");
    det.prod.NCM = "73181500";
    det.prod.CFOP = "5102";
    det.prod.uCom = "CX";
    det.prod.qCom = dinheiro(1500);
    // Printed with two decimals as 1,23. The row total cannot be recomputed from the printed
    // price: 1500 × 1,23 would give 1.845,00 and not the 1.851,85 expected below.
    det.prod.vUnCom = 1.2345678;
    det.prod.vProd = dinheiro(1851.85);
    det.imposto.ICMS.CST = nfe::TCSTIcms::cst00;
    det.imposto.ICMS.vBC = dinheiro(1851.85);
    det.imposto.ICMS.pICMS = dinheiro(18);
    det.imposto.ICMS.vICMS = dinheiro(333.33);
    det.imposto.IPI.pIPI = dinheiro(5);
    det.imposto.IPI.vIPI = dinheiro(92.59);
    const auto linha = CalcularLinhaItem(nota, 0, RendererSettings{});
    EXPECT_EQ(linha.codigo, "P1");
    EXPECT_EQ(linha.descricao, "PARAFUSO");
    EXPECT_EQ(linha.ncm, "73181500");
    EXPECT_EQ(linha.cst, "000");
    EXPECT_EQ(linha.cfop, "5102");
    EXPECT_EQ(linha.unidade, "CX");
    EXPECT_EQ(linha.quantidade, "1.500,00"); // two decimals even for whole quantities
    EXPECT_EQ(linha.valorUnitario, "1,23");
    EXPECT_EQ(linha.valorTotal, "1.851,85");
    EXPECT_EQ(linha.desconto, "0,00");
    EXPECT_EQ(linha.baseCalculoIcms, "1.851,85");
    EXPECT_EQ(linha.valorIcms, "333,33");
    EXPECT_EQ(linha.valorIpi, "92,59");
    EXPECT_EQ(linha.aliquotaIcms, "18,00");
    EXPECT_EQ(linha.aliquotaIpi, "5,00");
}

TEST(CalcularLinhaItem, OutOfRangeItemIsReported) {
    auto nota = notaAutorizada();
    // The fixture has no items, so index 0 is already past the end and must raise out_of_range
    // instead of reading beyond the list.
    EXPECT_THROW(CalcularLinhaItem(nota, 0, RendererSettings{}), std::out_of_range);
}

TEST(FormatarQuantidadeEValorUnitario, FollowTheConfiguredDecimals) {
    RendererSettings settings;
    EXPECT_EQ(FormatarQuantidade(dinheiro(2.5), settings), "2,50");
    EXPECT_EQ(FormatarValorUnitario(0.005, settings), "0,01");
    settings.CasasDecimais.qCom = 4;
    settings.CasasDecimais.vUnCom = 0;
    EXPECT_EQ(FormatarQuantidade(dinheiro(2.5), settings), "2,5000");
    // The half rounds up, and the unit price gets no thousands separator, unlike a quantity such
    // as 1.500,00.
    EXPECT_EQ(FormatarValorUnitario(1234.5, settings), "1235");
}

} // namespace
