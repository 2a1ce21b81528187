/*
 * Checks the values computed for the transport, tax total and ISSQN blocks of a DANFE. Each test
 * takes a note from notaAutorizada, changes the fields it cares about, passes the note to one
 * calculating function and compares the resulting strings. Numbers come back already formatted,
 * with a point for thousands and a comma for decimals, so the expectations fix the printed form as
 * well as the amount.
 */
#include "DanfeDocuments.h"
#include "danfe/data/TotalsValues.h"
#include "danfe/data/TransportValues.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// The same freight code is worded differently by layout: codes 0 and 1 name other parties in 3.10,
// while the remaining four read the same in both. The table holds both wordings side by side, so a
// change to one layout cannot slip into the other unnoticed.
TEST(TextoModalidadeFrete, DependsOnTheLayoutVersion) {
    using nfe::TModalidadeFrete;
    struct Case {
        TModalidadeFrete modFrete;
        const char* layout400;
        const char* layout310;
    };
    const Case cases[] = {
        {TModalidadeFrete::mfContaEmitente, "0 - REMETENTE", "0 - EMITENTE"},
        {TModalidadeFrete::mfContaDestinatario, "1 - DESTINATARIO", "1 - DEST/REM"},
        {TModalidadeFrete::mfContaTerceiros, "2 - TERCEIROS", "2 - TERCEIROS"},
        {TModalidadeFrete::mfProprioRemetente, "3 - PROP/REMT", "3 - PROP/REMT"},
        {TModalidadeFrete::mfProprioDestinatario, "4 - PROP/DEST", "4 - PROP/DEST"},
        {TModalidadeFrete::mfSemFrete, "9 - SEM FRETE", "9 - SEM FRETE"},
    };
    for (const auto& c : cases) {
        // A fresh note for each case is needed because the version is overwritten with 3.10
        // further down; a reused note would fail the first expectation of the next case.
        auto nota = notaAutorizada();
        nota.transp.modFrete = c.modFrete;
        EXPECT_EQ(TextoModalidadeFrete(nota), c.layout400);
        nota.infNFe.versao = 3.10;
        EXPECT_EQ(TextoModalidadeFrete(nota), c.layout310);
    }
}

TEST(CalcularTransporte, WritesCarrierAndOneLinePerVolume) {
    auto nota = notaAutorizada();
    auto& transp = nota.transp;
    // The values are positional: document number, name, state registration, address, city and
    // state, as the expectations below bear out.
    transp.transporta = {"12345678000195", "TRANSPORTES LTDA", "123456", "RUA X, 1", "CAMPINAS", "SP"};
    transp.veicTransp = {"ABC1D23", "SP", "RNTC123"};
    auto& primeiro = transp.vol.New();
    primeiro.qVol = 3;
    primeiro.esp = "CAIXA";
    primeiro.marca = "ACME";
    primeiro.nVol = "1-3";
    primeiro.pesoB = dinheiro(1234.5);
    primeiro.pesoL = dinheiro(1200.125);
    // This call may move the stored volumes, depending on the container, so the reference primeiro
    // is not used after it.
    transp.vol.New().esp = "PALLET"; // no quantity nor weights

    const auto valores = CalcularTransporte(nota);
    EXPECT_EQ(valores.razaoSocial, "TRANSPORTES LTDA");
    EXPECT_EQ(valores.fretePorConta, "0 - REMETENTE");
    EXPECT_EQ(valores.codigoAntt, "RNTC123");
    EXPECT_EQ(valores.placa, "ABC1D23");
    EXPECT_EQ(valores.ufPlaca, "SP");
    EXPECT_EQ(valores.cnpjCpf, "12.345.678/0001-95");
    EXPECT_EQ(valores.endereco, "RUA X, 1");
    EXPECT_EQ(valores.municipio, "CAMPINAS");
    EXPECT_EQ(valores.uf, "SP");
    EXPECT_EQ(valores.inscricaoEstadual, "123456");
    ASSERT_EQ(valores.volumes.size(), 2u);
    EXPECT_EQ(valores.volumes[0].quantidade, "3");
    EXPECT_EQ(valores.volumes[0].especie, "CAIXA");
    EXPECT_EQ(valores.volumes[0].marca, "ACME");
    EXPECT_EQ(valores.volumes[0].numeracao, "1-3");
    // Weights print with three decimals, unlike the two of money amounts, so 1234.5 becomes
    // 1.234,500.
    EXPECT_EQ(valores.volumes[0].pesoBruto, "1.234,500");
    EXPECT_EQ(valores.volumes[0].pesoLiquido, "1.200,125");
    // A quantity or weight that was not given prints as empty text, not as 0 or 0,000.
    EXPECT_EQ(valores.volumes[1].quantidade, "");
    EXPECT_EQ(valores.volumes[1].especie, "PALLET");
    EXPECT_EQ(valores.volumes[1].pesoBruto, "");
    EXPECT_EQ(valores.volumes[1].pesoLiquido, "");
}

// A note without volumes still yields one blank line, so code that lays out the volumes can count
// on a first element.
TEST(CalcularTransporte, WithoutVolumesHasOneEmptyLine) {
    const auto valores = CalcularTransporte(notaAutorizada());
    ASSERT_EQ(valores.volumes.size(), 1u);
    EXPECT_EQ(valores.volumes[0].quantidade, "");
    EXPECT_EQ(valores.volumes[0].especie, "");
    EXPECT_EQ(valores.cnpjCpf, "");
}

TEST(CalcularImposto, FormatsEveryTotal) {
    auto nota = notaAutorizada();
    auto& tot = nota.total.ICMSTot;
    tot.vBC = dinheiro(1000);
    tot.vICMS = dinheiro(180);
    tot.vBCST = dinheiro(1100.1);
    tot.vST = dinheiro(18.02);
    tot.vProd = dinheiro(1234.56);
    tot.vFrete = dinheiro(5);
    tot.vSeg = dinheiro(6);
    tot.vDesc = dinheiro(7);
    tot.vOutro = dinheiro(8);
    tot.vIPI = dinheiro(9);
    auto valores = CalcularImposto(nota);
    EXPECT_EQ(valores.baseCalculoIcms, "1.000,00");
    EXPECT_EQ(valores.valorIcms, "180,00");
    EXPECT_EQ(valores.baseCalculoIcmsSubst, "1.100,10");
    EXPECT_EQ(valores.valorIcmsSubst, "18,02");
    EXPECT_EQ(valores.valorTotalProdutos, "1.234,56");
    EXPECT_EQ(valores.valorFrete, "5,00");
    EXPECT_EQ(valores.valorSeguro, "6,00");
    EXPECT_EQ(valores.desconto, "7,00");
    EXPECT_EQ(valores.outrasDespesas, "8,00");
    EXPECT_EQ(valores.valorIpi, "9,00");
    // The total of the note is not summed from the amounts set above: products, ST, freight,
    // insurance, other costs and IPI less the discount would give 1.273,58.
    EXPECT_EQ(valores.valorTotalNota, "1.234,56");
    EXPECT_FALSE(valores.exibeTributosAproximados);
    // One cent is enough to switch the approximate taxes on. The values are a computed result, so
    // they must be calculated again after the note changes.
    tot.vTotTrib = dinheiro(0.01);
    valores = CalcularImposto(nota);
    EXPECT_TRUE(valores.exibeTributosAproximados);
    EXPECT_EQ(valores.valorTributosAproximados, "0,01");
}

// The block needs both conditions: the note starts with neither, then gets the service amounts
// alone, and is printed once the issuer's municipal registration is added.
TEST(CalcularIssqn, NeedsServiceAmountsAndAMunicipalRegistration) {
    auto nota = notaAutorizada();
    EXPECT_FALSE(CalcularIssqn(nota).impresso);
    nota.total.ISSQNtot.vServ = dinheiro(300);
    nota.total.ISSQNtot.vBC = dinheiro(300);
    nota.total.ISSQNtot.vISS = dinheiro(15);
    EXPECT_FALSE(CalcularIssqn(nota).impresso); // no IM
    nota.emit.IM = "98765";
    const auto valores = CalcularIssqn(nota);
    EXPECT_TRUE(valores.impresso);
    EXPECT_EQ(valores.inscricaoMunicipal, "98765");
    EXPECT_EQ(valores.valorTotalServicos, "300,00");
    EXPECT_EQ(valores.baseCalculo, "300,00");
    EXPECT_EQ(valores.valorIssqn, "15,00");
}

} // namespace
