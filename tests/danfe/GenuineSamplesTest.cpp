// DANFe values of genuine NF-e files, checked against what their XML states.
#include "LayoutTestSupport.h"
#include "danfe/data/AdditionalInformation.h"
#include "danfe/data/BillingValues.h"
#include "danfe/data/DanfeData.h"
#include "danfe/data/HeaderValues.h"
#include "danfe/data/ItemValues.h"
#include "danfe/data/KeyBox.h"
#include "danfe/data/PartyValues.h"
#include "danfe/data/ReferencedDocuments.h"
#include "danfe/data/TransportValues.h"
#include "nfe/model/NFe.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;

using gondar::danfe::testing::kSettings;

namespace {

// Reads one sample and returns its first invoice by value, so the result outlives the local
// collection it came from. The index is reached only after a successful load.
nfe::TNFe carregar(const char* arquivo) {
    nfe::TNotasFiscais notas;
    const auto caminho = gondar::testing::sampleNfeDir() / arquivo;
    // A googletest ASSERT needs a void function, so a failed load is raised as an exception, which
    // googletest reports as a failure of the calling test with the file name in the message.
    if (!notas.LoadFromFile(caminho.string())) throw std::runtime_error(std::string("not loaded: ") + arquivo);
    return notas[0].NFe;
}

TEST(GenuineSamples, AuthorisedDocument) {
    GONDAR_REQUIRE_SAMPLES();
    const auto nota = carregar("nfelib_nfeproc_sp_1item.xml");
    const auto quadro = CalcularQuadroChave(nota);
    EXPECT_EQ(quadro.estado, EstadoDocumento::Autorizado);
    EXPECT_EQ(quadro.statusTexto, "");
    EXPECT_EQ(quadro.protocoloLegenda, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(quadro.protocoloValor, "135180557153348 17/08/2018 14:48:06");
    EXPECT_EQ(quadro.codigoBarras, "35180834128745000152550010000476781421693968");
    // The same 44 digits as the barcode above, split into eleven groups of four.
    EXPECT_EQ(quadro.chaveDeAcesso, "3518 0834 1287 4500 0152 5500 1000 0476 7814 2169 3968");
    EXPECT_EQ(quadro.linhasConsultaVisiveis, 3);
    EXPECT_FALSE(quadro.avisoContingencia);

    const auto canhoto = CalcularCanhoto(nota, kSettings);
    // Number and series can be checked against the key: after the model 55 it goes on with 001 and
    // then 000047678.
    EXPECT_EQ(canhoto.numero, "Nº 000047678");
    EXPECT_EQ(canhoto.serie, "SÉRIE 001");
    // rfind from position 0 can match only at the start, so this is a prefix check. The next check
    // searches anywhere, leaving the text between the two parts open.
    EXPECT_EQ(canhoto.resumo.rfind("EMISSÃO: 17/08/2018  -  ", 0), 0u);
    EXPECT_NE(canhoto.resumo.find("DEST. / REM.: REDE DE DISTRIBUICAO LTDA  -  VALOR TOTAL: R$ 313,92"),
              std::string::npos);

    // Element 1 is the phone line; the street address is element 0, as the layout 3.10 test reads
    // it.
    EXPECT_EQ(EnderecoEmitente(nota, kSettings)[1], "TEL: +55(19)1234-5678");
    const auto destinatario = CalcularDestinatario(nota, kSettings.Localidade);
    EXPECT_EQ(destinatario.cnpjCpf, "62.212.286/0001-26");
    EXPECT_EQ(destinatario.cep, "13972-123");
    EXPECT_EQ(destinatario.foneFax, "(19)1234-5678");
    EXPECT_EQ(TextoModalidadeFrete(nota), "0 - REMETENTE");

    const auto item = CalcularLinhaItem(nota, 0, kSettings);
    EXPECT_EQ(item.codigo, "7897846900181");
    EXPECT_EQ(item.quantidade, "72,00");
    EXPECT_EQ(item.valorUnitario, "4,36");
    EXPECT_EQ(item.desconto, "0,00");
}

TEST(GenuineSamples, DeniedDocument) {
    GONDAR_REQUIRE_SAMPLES();
    const auto nota = carregar("danfebr_nfeproc_denied_cstat110_reconstructed.xml");
    // A denial has to show in the state, the status text, the protocol caption and the strip flag
    // together. An authorised invoice has an empty status text and a different caption.
    const auto quadro = CalcularQuadroChave(nota);
    EXPECT_EQ(quadro.estado, EstadoDocumento::Denegado);
    EXPECT_EQ(quadro.statusTexto, "NF-e DENEGADA");
    EXPECT_EQ(quadro.protocoloLegenda, "PROTOCOLO DE DENEGAÇÃO DE USO");
    EXPECT_TRUE(quadro.faixaDenegada);
    EXPECT_EQ(LinhaNumero(nota), "Nº 000959332");
    EXPECT_EQ(LinhaSerie(nota), "SÉRIE 007");
    EXPECT_EQ(TextoModalidadeFrete(nota), "9 - SEM FRETE");
    EXPECT_EQ(ManterCodigo(nota, 0, kSettings), "SKU588198"); // cEAN is SEM GTIN
}

TEST(GenuineSamples, SvcanContingencyWithEntryTime) {
    GONDAR_REQUIRE_SAMPLES();
    const auto nota = carregar("sped-nfe_nfe_svcan_tpemis6_unsigned.xml");
    const auto quadro = CalcularQuadroChave(nota);
    EXPECT_EQ(quadro.estado, EstadoDocumento::ContingenciaSemProtocolo);
    EXPECT_TRUE(quadro.avisoContingencia);
    // The file has no XML declaration, so the reader takes it as Windows-1252; the reason is printed as read.
    EXPECT_EQ(nota.ide.xJust.rfind("Teste de uso da classe em conting", 0), 0u);
    // The expected line takes the reason from the loaded invoice, so the way its accents were
    // decoded does not matter. The prefix check above keeps an empty reason from passing here.
    EXPECT_EQ(quadro.linhaEntradaContingencia,
              "Data / Hora da entrada em contingência: 11/06/2024 23:30:41 Motivo contingência: " + nota.ide.xJust);
    // Compared whole rather than searched: for this file the notice and its line break are the
    // entire text.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings),
              "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n");
}

TEST(GenuineSamples, TwelveDuplicates) {
    GONDAR_REQUIRE_SAMPLES();
    const auto duplicatas = CalcularDuplicatas(carregar("sped-da_nfeproc_41items_12dup.xml"));
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(duplicatas.size(), 12u);
    EXPECT_EQ(duplicatas[0].numero, "001");
    EXPECT_EQ(duplicatas[0].vencimento, "11/06/2025");
    EXPECT_EQ(duplicatas[0].valor, "34.173,69");
    EXPECT_EQ(duplicatas[1].vencimento, "26/06/2025");
    EXPECT_EQ(duplicatas[1].valor, "34.078,23");
}

TEST(GenuineSamples, ThreeVolumes) {
    GONDAR_REQUIRE_SAMPLES();
    const auto transporte = CalcularTransporte(carregar("bfr_nfeproc_3vol_reconstructed.xml"));
    EXPECT_EQ(transporte.razaoSocial, "TRANSPORTADORA EXEMPLO LTDA");
    EXPECT_EQ(transporte.cnpjCpf, "99.888.777/0001-60");
    ASSERT_EQ(transporte.volumes.size(), 3u);
    EXPECT_EQ(transporte.volumes[0].quantidade, "4");
    EXPECT_EQ(transporte.volumes[0].especie, "CAIXA");
    // The comma is the decimal sign and weights carry three places: 12,000 is twelve, not twelve
    // thousand.
    EXPECT_EQ(transporte.volumes[0].pesoBruto, "12,000");
    EXPECT_EQ(transporte.volumes[0].pesoLiquido, "10,500");
    EXPECT_EQ(transporte.volumes[2].quantidade, "18");
    EXPECT_EQ(transporte.volumes[2].pesoBruto, "54,000");
}

TEST(GenuineSamples, Layout310FreightAndPaymentCondition) {
    GONDAR_REQUIRE_SAMPLES();
    const auto nota = carregar("sped-da_v310_nfeproc_homolog_7dup.xml");
    EXPECT_EQ(TextoModalidadeFrete(nota), "1 - DEST/REM");
    const auto fatura = CalcularFatura(nota, kSettings);
    EXPECT_TRUE(fatura.impresso);
    EXPECT_EQ(fatura.primeiraLegenda, "PAGAMENTO");
    EXPECT_EQ(fatura.primeiroTexto, "PAGAMENTO A PRAZO");
    EXPECT_EQ(fatura.numero, "992346");
    EXPECT_EQ(fatura.valorOriginal, "689,91");
    EXPECT_EQ(fatura.valorDesconto, "0,00");
    // The two spaces after 558 are part of the expected text, so collapsing blanks would break
    // this check.
    EXPECT_EQ(EnderecoEmitente(nota, kSettings)[0], "Rua Solon, 558  - Bom Retiro - CEP:01127-010 - Sao Paulo - SP");
    // This phone is expected without an area code, where the recipient in AuthorisedDocument has
    // (19) in front.
    EXPECT_EQ(CalcularDestinatario(nota, kSettings.Localidade).foneFax, "3393-3501");
}

TEST(GenuineSamples, ReferencedNfeAndFiscoTextBeforeTheComplement) {
    GONDAR_REQUIRE_SAMPLES();
    const auto nota = carregar("nfelib_nfeproc_pa_ibscbs_nfref.xml");
    // Both keys go on one line, each in brackets and in groups of four, joined by a comma and
    // closed by a line break that the next block of text relies on.
    const std::string referencias = "NFe Ref.:(3525 0137 2412 4900 0107 5500 1423 1152 1715 7168 8010), "
                                    "(2132 3412 8882 8389 5737 7291 4949 4949 4941 7168 8099)\r\n";
    EXPECT_EQ(ManterDocreferenciados(nota, kSettings), referencias);
    const auto texto = ManterInformacoesDadosAdicionais(nota, kSettings);
    const std::string fisco = "Venda com ICMSST, conforme Decreto Estadual do Para no 2.401/2022 e Protocolos ICMS no "
                              "196/2009, 26/10 e 85/11.";
    // The 3 counts the carriage return, the line feed and the space that follow the tax
    // authority's text. Comparing the whole opening fixes the order: references first, then that
    // text, then the rest.
    EXPECT_EQ(texto.substr(0, referencias.size() + fisco.size() + 3), referencias + fisco + "\r\n ");
    const std::string fim = "Numero do Orcamento:06/12/2023002154.";
    // Guards the subtraction below: sizes are unsigned, so a shorter text would wrap around and
    // make substr throw.
    ASSERT_GT(texto.size(), fim.size());
    EXPECT_EQ(texto.substr(texto.size() - fim.size()), fim);
}

} // namespace

namespace {

// Checks rules that must hold for any invoice, comparing the computed data with the model it came
// from instead of with fixed values.
TEST(GenuineSamples, WholeDocumentDataForEverySample) {
    GONDAR_REQUIRE_SAMPLES();
    int documentos = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(gondar::testing::sampleNfeDir())) {
        if (entrada.path().extension() != ".xml") continue;
        nfe::TNotasFiscais notas;
        // A file that does not load is passed over without a failure; only the minimum count at
        // the end notices if too many drop out.
        if (!notas.LoadFromFile(entrada.path().string())) continue;
        // Adds the file name to any failure in the rest of this pass of the loop.
        SCOPED_TRACE(entrada.path().filename().string());
        const auto& nota = notas[0].NFe;
        const auto dados = CalcularDadosDanfe(nota, kSettings);
        ++documentos;
        EXPECT_EQ(dados.itens.size(), static_cast<std::size_t>(nota.det.Count()));
        EXPECT_EQ(dados.quadroChave.codigoBarras.size(), 44u);
        // Pads to nine digits: 47678 has five, so four zeros go in front and give 000047678. The
        // subtraction needs a number of at most nine digits.
        EXPECT_EQ(dados.identificacao.numero,
                  "Nº " + std::string(9 - std::to_string(nota.ide.nNF).size(), '0') + std::to_string(nota.ide.nNF));
        // An upper bound only: fewer instalments than the invoice lists are accepted, more are
        // not.
        EXPECT_LE(dados.duplicatas.size(), static_cast<std::size_t>(nota.cobr.dup.Count()));
        EXPECT_EQ(dados.marcaHomologacao, nota.ide.tpAmb == nfe::TTipoAmbiente::taHomologacao);
        // Tested in one direction: normal issue must not mention contingency, while other issue
        // types are not checked here.
        if (nota.ide.tpEmis == nfe::TTipoEmissao::teNormal) {
            EXPECT_EQ(dados.informacoesComplementares.find("CONTINGÊNCIA"), std::string::npos);
        }
    }
    // Keeps the loop from passing on an empty folder or after most files failed to load.
    EXPECT_GE(documentos, 30);
}

} // namespace
