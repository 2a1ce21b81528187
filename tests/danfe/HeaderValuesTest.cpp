/*
 * Pins the exact text of the DANFE header values: number and series lines, receipt stub, emitter
 * address and printed name, identification cells, and the small texts from OtherTexts. Each test
 * takes a note from notaAutorizada(), changes the fields under test and passes it to a free
 * function, with a RendererSettings where one is needed. The expected strings therefore depend on
 * what that fixture holds, so changing it can break tests that never mention the changed field.
 * Spacing and accents are compared exactly.
 */
#include "danfe/data/HeaderValues.h"
#include "DanfeDocuments.h"
#include "danfe/data/OtherTexts.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// The number is padded to nine digits and the series to three, so 1234 in series 1 gives 000001234
// and 001. Zero still prints a full row of zeros.
TEST(LinhaNumeroESerie, ZeroFillNumberAndSeries) {
    struct Case {
        int nNF;
        int serie;
        const char* numero;
        const char* serieText;
    };
    const Case cases[] = {
        {1234, 1, "Nº 000001234", "SÉRIE 001"},
        {123456789, 999, "Nº 123456789", "SÉRIE 999"},
        {0, 0, "Nº 000000000", "SÉRIE 000"},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        nota.ide.nNF = c.nNF;
        nota.ide.serie = c.serie;
        EXPECT_EQ(LinhaNumero(nota), c.numero);
        EXPECT_EQ(LinhaSerie(nota), c.serieText);
    }
}

TEST(CalcularCanhoto, BuildsTheReceiptSentenceAndSummary) {
    const RendererSettings settings;
    const auto canhoto = CalcularCanhoto(notaAutorizada(), settings);
    EXPECT_EQ(canhoto.frase,
              "RECEBEMOS DE EMITENTE LTDA OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO");
    EXPECT_EQ(canhoto.resumo, "EMISSÃO: 15/07/2019  -  DEST. / REM.: DESTINATARIO SA  -  VALOR TOTAL: R$ 1.234,56");
    EXPECT_EQ(canhoto.numero, "Nº 000001234");
    EXPECT_EQ(canhoto.serie, "SÉRIE 001");

    // Turning the summary off yields an empty string.
    RendererSettings semResumo;
    semResumo.ExibeResumoCanhoto = false;
    EXPECT_EQ(CalcularCanhoto(notaAutorizada(), semResumo).resumo, "");
}

TEST(EnderecoEmitente, WritesStreetLineAndPhoneLine) {
    RendererSettings settings;
    auto nota = notaAutorizada();
    auto linhas = EnderecoEmitente(nota, settings);
    ASSERT_EQ(linhas.size(), 2u);
    // No complement leaves two blanks before the dash; no blank after "CEP:".
    EXPECT_EQ(linhas[0], "RUA DAS FLORES, 100  - CENTRO - CEP:01234-567 - SAO PAULO - SP");
    EXPECT_EQ(linhas[1], "TEL: (11)3333-4444");

    // A number of "0" counts as none: the comma and the number both vanish. Outer blanks of street
    // and complement are trimmed, and an empty phone keeps its TEL: label when a fax follows.
    nota.emit.enderEmit.nro = "0";
    nota.emit.enderEmit.xCpl = " SALA 2 ";
    nota.emit.enderEmit.xLgr = " AV BRASIL ";
    nota.emit.enderEmit.fone = "";
    settings.Fax = "1144445555";
    settings.Site = "www.exemplo.com.br";
    settings.Email = "contato@exemplo.com.br";
    linhas = EnderecoEmitente(nota, settings);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], "AV BRASIL SALA 2 - CENTRO - CEP:01234-567 - SAO PAULO - SP");
    EXPECT_EQ(linhas[1], "TEL:  - FAX: (11)4444-5555");
    EXPECT_EQ(linhas[2], "www.exemplo.com.br");
    EXPECT_EQ(linhas[3], "contato@exemplo.com.br");

    // An empty number is not treated like "0": the comma and both blanks stay, which leaves two
    // blanks before the complement.
    nota.emit.enderEmit.nro = "";
    EXPECT_EQ(EnderecoEmitente(nota, settings)[0], "AV BRASIL,  SALA 2 - CENTRO - CEP:01234-567 - SAO PAULO - SP");
}

TEST(ManterNomeImpresso, UsesTheTradeNameOnlyWhenAskedAndPresent) {
    auto nota = notaAutorizada();
    nota.emit.xFant = "FANTASIA";
    RendererSettings settings;
    EXPECT_EQ(ManterNomeImpresso(nota, settings), "EMITENTE LTDA");
    settings.ImprimeNomeFantasia = true;
    EXPECT_EQ(ManterNomeImpresso(nota, settings), "FANTASIA");
    // With the setting still on, an empty trade name falls back to the legal name.
    nota.emit.xFant.clear();
    EXPECT_EQ(ManterNomeImpresso(nota, settings), "EMITENTE LTDA");
}

TEST(CalcularIdentificacao, FillsTheHeaderCells) {
    auto nota = notaAutorizada();
    nota.emit.IE = "123.456.789.110";
    nota.emit.IEST = "ISENTO";
    auto id = CalcularIdentificacao(nota);
    EXPECT_EQ(id.entradaSaida, "1");
    EXPECT_EQ(id.naturezaOperacao, "VENDA");
    EXPECT_EQ(id.inscricaoEstadual, "123.456.789.110");
    EXPECT_EQ(id.inscricaoEstadualSubstituto, "ISENTO");
    EXPECT_EQ(id.cnpjCpf, "12.345.678/0001-95");
    EXPECT_EQ(id.tituloRelatorio, "35190712345678000195550010000012341123456780");
    // The fixture is an exit note, hence the 1 above; an entry prints 0.
    nota.ide.tpNF = nfe::TTipoNFe::tnEntrada;
    EXPECT_EQ(CalcularIdentificacao(nota).entradaSaida, "0");
}

TEST(OtherTexts, HomologationMarkFiscoAreaAndHeadings) {
    auto nota = notaAutorizada();
    EXPECT_FALSE(ExibeMarcaHomologacao(nota));
    nota.ide.tpAmb = nfe::TTipoAmbiente::taHomologacao;
    EXPECT_TRUE(ExibeMarcaHomologacao(nota));
    nota.procNFe.xMsg = "Mensagem do fisco";
    EXPECT_EQ(TextoReservadoFisco(nota), "Mensagem do fisco");
    EXPECT_EQ(TituloItens(1), "DADOS DO PRODUTO / SERVIÇOS");
    EXPECT_EQ(TituloItens(2), "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS");
    EXPECT_FALSE(RodapeSistema(RendererSettings{}).empty());
}

} // namespace
