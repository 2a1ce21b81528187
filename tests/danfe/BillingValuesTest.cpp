/*
 * Checks the texts of the billing part of the DANFE, the instalments and the invoice, computed
 * from notes built in memory. Amounts and dates are compared as printed, in Brazilian form. For
 * the invoice, the layout version of the note decides whether the payment condition or a fixed
 * title is shown, and the invoice number whether the details are.
 */
#include "danfe/data/BillingValues.h"
#include "DanfeDocuments.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

TEST(CalcularDuplicatas, PrintsAtMostSixty) {
    auto nota = notaAutorizada();
    for (int i = 1; i <= 61; ++i) {
        auto& dup = nota.cobr.dup.New();
        dup.nDup = std::to_string(i);
        // Dates count in days, so adding i moves the due date: the first instalment falls on 2
        // August 2019.
        dup.dVenc = nfe::encodeDate(2019, 8, 1) + i;
        dup.vDup = dinheiro(1000 + i);
    }
    const auto duplicatas = CalcularDuplicatas(nota);
    // The 61st is dropped from the end: the last one kept is number 60, worth 1000 + 60.
    ASSERT_EQ(duplicatas.size(), 60u);
    EXPECT_EQ(duplicatas.front().numero, "1");
    EXPECT_EQ(duplicatas.front().vencimento, "02/08/2019");
    EXPECT_EQ(duplicatas.front().valor, "1.001,00");
    EXPECT_EQ(duplicatas.back().numero, "60");
    EXPECT_EQ(duplicatas.back().valor, "1.060,00");
}

TEST(CalcularDuplicatas, IsEmptyWithoutDuplicates) {
    EXPECT_TRUE(CalcularDuplicatas(notaAutorizada()).empty());
}

TEST(CalcularFatura, Layout400PrintsOnlyWithAnInvoiceNumber) {
    auto nota = notaAutorizada();
    const RendererSettings settings;
    // The note carries no invoice yet, and layout 4.00 then prints nothing.
    EXPECT_FALSE(CalcularFatura(nota, settings).impresso);

    // In order: number, original value, discount and net value, 1500 - 100.50 = 1399.50.
    nota.cobr.fat = {"001", dinheiro(1500), dinheiro(100.5), dinheiro(1399.5)};
    const auto fatura = CalcularFatura(nota, settings);
    EXPECT_TRUE(fatura.impresso);
    EXPECT_EQ(fatura.primeiraLegenda, "");
    EXPECT_EQ(fatura.primeiroTexto, "DADOS DA FATURA");
    EXPECT_TRUE(fatura.legendasDetalhe);
    EXPECT_EQ(fatura.numero, "001");
    EXPECT_EQ(fatura.valorOriginal, "1.500,00");
    EXPECT_EQ(fatura.valorDesconto, "100,50");
    EXPECT_EQ(fatura.valorLiquido, "1.399,50");

    RendererSettings semFatura;
    // The setting wins even though the note has an invoice number.
    semFatura.ExibeCampoFatura = false;
    EXPECT_FALSE(CalcularFatura(nota, semFatura).impresso);
}

TEST(CalcularFatura, EarlierLayoutsShowThePaymentCondition) {
    using nfe::TIndicadorPagamento;
    struct Case {
        TIndicadorPagamento indPag;
        bool withNumber;
        bool printed;
        const char* text;
    };
    // Cash and term payments are printed even without an invoice number; other forms need one. The
    // text is filled in either way, so callers must look at impresso and not at the text.
    const Case cases[] = {
        {TIndicadorPagamento::ipVista, false, true, "PAGAMENTO A VISTA"},
        {TIndicadorPagamento::ipPrazo, false, true, "PAGAMENTO A PRAZO"},
        {TIndicadorPagamento::ipPrazo, true, true, "PAGAMENTO A PRAZO"},
        {TIndicadorPagamento::ipOutras, false, false, "OUTROS"},
        {TIndicadorPagamento::ipOutras, true, true, "OUTROS"},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        // notaAutorizada sets 4.00, which would give the fixed title instead of the payment
        // condition.
        nota.infNFe.versao = 3.10;
        nota.ide.indPag = c.indPag;
        if (c.withNumber) nota.cobr.fat = {"77", dinheiro(10), dinheiro(0), dinheiro(10)};
        const auto fatura = CalcularFatura(nota, RendererSettings{});
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fatura.impresso, c.printed);
        EXPECT_EQ(fatura.primeiraLegenda, "PAGAMENTO");
        EXPECT_EQ(fatura.primeiroTexto, c.text);
        // The detail captions depend on the invoice number alone, whatever the payment condition;
        // without it the number and value stay empty.
        EXPECT_EQ(fatura.legendasDetalhe, c.withNumber);
        EXPECT_EQ(fatura.numero, c.withNumber ? "77" : "");
        EXPECT_EQ(fatura.valorOriginal, c.withNumber ? "10,00" : "");
    }
}

} // namespace
