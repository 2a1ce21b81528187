/*
 * Checks the box that holds the access key: which state a note is in, which protocol caption and
 * value it shows, whether the contingency notice appears, and how the 36-digit contingency key is
 * made. EstadoDoDocumento derives the state from protocol status and emission form, and
 * CalcularQuadroChave turns a note into the texts and visibility flags of the box. For the
 * security paper forms it puts the result of GerarChaveContingencia in place of the protocol and
 * into a second barcode. Tests start from notaAutorizada(), which carries a protocol, or
 * notaSemProtocolo().
 */
#include "danfe/data/KeyBox.h"
#include "DanfeDocuments.h"
#include "danfe/data/ContingencyKey.h"
#include "danfe/data/TextFormat.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// The status is looked at first: 155 means cancelled even under an SVC form. With 0 or -1 the
// emission form decides: normal and SCAN emission count as not sent, whereas the contingency forms
// listed give a state of their own. A status outside the known groups, such as 204, ends in Outro.
TEST(EstadoDoDocumento, FollowsTheProtocolStatusAndTheEmissionForm) {
    using nfe::TTipoEmissao;
    struct Case {
        int cStat;
        TTipoEmissao tpEmis;
        EstadoDocumento expected;
    };
    const Case cases[] = {
        {100, TTipoEmissao::teNormal, EstadoDocumento::Autorizado},
        {101, TTipoEmissao::teNormal, EstadoDocumento::Cancelado},
        {135, TTipoEmissao::teNormal, EstadoDocumento::Cancelado},
        {151, TTipoEmissao::teNormal, EstadoDocumento::Cancelado},
        {155, TTipoEmissao::teSVCAN, EstadoDocumento::Cancelado},
        {110, TTipoEmissao::teNormal, EstadoDocumento::Denegado},
        {205, TTipoEmissao::teNormal, EstadoDocumento::Denegado},
        {301, TTipoEmissao::teNormal, EstadoDocumento::Denegado},
        {302, TTipoEmissao::teNormal, EstadoDocumento::Denegado},
        {0, TTipoEmissao::teNormal, EstadoDocumento::NaoEnviado},
        {0, TTipoEmissao::teSCAN, EstadoDocumento::NaoEnviado},
        {-1, TTipoEmissao::teNormal, EstadoDocumento::NaoEnviado},
        {0, TTipoEmissao::teContingencia, EstadoDocumento::ContingenciaSemProtocolo},
        {0, TTipoEmissao::teSVCAN, EstadoDocumento::ContingenciaSemProtocolo},
        {0, TTipoEmissao::teOffLine, EstadoDocumento::ContingenciaSemProtocolo},
        {204, TTipoEmissao::teNormal, EstadoDocumento::Outro},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        nota.procNFe.cStat = c.cStat;
        nota.ide.tpEmis = c.tpEmis;
        EXPECT_EQ(EstadoDoDocumento(nota), c.expected) << "cStat " << c.cStat;
    }
}

TEST(CalcularQuadroChave, GivesStatusTextAndProtocolCaptionByState) {
    struct Case {
        int cStat;
        const char* status;
        const char* caption;
        bool protocolShown;
        bool deniedBanner;
    };
    const Case cases[] = {
        {100, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO", true, false},
        {101, "NF-e CANCELADA", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", true, false},
        {302, "NF-e DENEGADA", "PROTOCOLO DE DENEGAÇÃO DE USO", true, true},
        {0, "NF-E NÃO ENVIADA PARA SEFAZ", "", false, false},
        {539, "Rejeicao: Duplicidade de NF-e", "", false, false},
    };
    for (const auto& c : cases) {
        auto nota = notaAutorizada();
        nota.procNFe.cStat = c.cStat;
        nota.procNFe.xMotivo = c.cStat == 539 ? "Rejeicao: Duplicidade de NF-e" : "";
        // The fixture's protocol is removed as a whole, because setting cStat to 0 alone would
        // leave its number and receipt time in the note.
        if (c.cStat == 0) nota.procNFe = nfe::TProcNFe{};
        const auto quadro = CalcularQuadroChave(nota);
        SCOPED_TRACE(c.cStat);
        EXPECT_EQ(quadro.statusTexto, c.status);
        EXPECT_EQ(quadro.protocoloVisivel, c.protocolShown);
        // Captions are compared just for rows with a visible protocol, so the empty captions in
        // the table state no expectation.
        if (c.protocolShown) {
            EXPECT_EQ(quadro.protocoloLegenda, c.caption);
        }
        EXPECT_EQ(quadro.faixaDenegada, c.deniedBanner);
        // Normal emission: no notice; consultation lines only with a protocol; the key barcode always.
        EXPECT_FALSE(quadro.avisoContingencia);
        // The test goes by a positive status: the rejected 539 row expects three lines although
        // its protocol is hidden.
        EXPECT_EQ(quadro.linhasConsultaVisiveis, c.cStat > 0 ? 3 : 0);
        EXPECT_EQ(quadro.codigoBarras, "35190712345678000195550010000012341123456780");
        EXPECT_FALSE(quadro.segundoCodigoBarras);
    }
}

TEST(CalcularQuadroChave, WritesProtocolNumberAndReceiptTime) {
    auto nota = notaAutorizada();
    EXPECT_EQ(CalcularQuadroChave(nota).protocoloValor, "135190000000001 15/07/2019 10:31:05");
    EXPECT_EQ(CalcularQuadroChave(nota).chaveDeAcesso, "3519 0712 3456 7800 0195 5500 1000 0012 3411 2345 6780");
    // Without a receipt time the blank after the number stays, so the value ends in a space.
    nota.procNFe.dhRecbto = 0;
    EXPECT_EQ(CalcularQuadroChave(nota).protocoloValor, "135190000000001 ");
}

TEST(CalcularQuadroChave, PrintsTheContingencyNoticeWithAZeroEntryLineWhenDhContIsMissing) {
    auto nota = notaSemProtocolo(nfe::TTipoEmissao::teSVCAN);
    // Setting the reason alone has no effect: without dhCont it is dropped as well, and the line
    // shows zeros with an empty reason.
    nota.ide.xJust = "SEFAZ fora do ar";
    const auto quadro = CalcularQuadroChave(nota);
    EXPECT_TRUE(quadro.avisoContingencia);
    EXPECT_EQ(quadro.avisoContingenciaTexto, "DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    EXPECT_EQ(quadro.linhaEntradaContingencia, "Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: ");
    EXPECT_EQ(quadro.estado, EstadoDocumento::ContingenciaSemProtocolo);
    EXPECT_EQ(quadro.protocoloLegenda, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(quadro.linhasConsultaVisiveis, 0);
}

TEST(CalcularQuadroChave, WritesTheContingencyEntryWhenDateAndReasonAreSet) {
    auto nota = notaSemProtocolo(nfe::TTipoEmissao::teSVCRS);
    nota.ide.dhCont = nfe::encodeDateTime(2019, 7, 15, 9, 0, 0);
    nota.ide.xJust = "SEFAZ fora do ar";
    EXPECT_EQ(CalcularQuadroChave(nota).linhaEntradaContingencia,
              "Data / Hora da entrada em contingência: 15/07/2019 09:00:00 Motivo contingência: SEFAZ fora do ar");
    nota.ide.xJust.clear(); // a date without a reason is not enough
    EXPECT_EQ(CalcularQuadroChave(nota).linhaEntradaContingencia,
              "Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: ");
}

TEST(CalcularQuadroChave, SecurityPaperFormsPrintTheContingencyKey) {
    // The note is authorised here, yet both forms replace the protocol by the contingency key,
    // printed in groups and repeated in the second barcode, and hide the consultation lines.
    for (const auto tpEmis : {nfe::TTipoEmissao::teContingencia, nfe::TTipoEmissao::teFSDA}) {
        auto nota = notaAutorizada();
        nota.ide.tpEmis = tpEmis;
        const auto quadro = CalcularQuadroChave(nota);
        const auto chave = GerarChaveContingencia(nota);
        EXPECT_EQ(quadro.protocoloLegenda, "DADOS DA NF-E");
        EXPECT_TRUE(quadro.segundoCodigoBarras);
        EXPECT_EQ(quadro.segundoCodigoBarrasConteudo, chave);
        EXPECT_EQ(quadro.protocoloValor, FormatarChaveEmGrupos(chave));
        EXPECT_EQ(quadro.linhasConsultaVisiveis, 0);
        EXPECT_TRUE(quadro.avisoContingencia);
    }
}

TEST(CalcularQuadroChave, EpecShowsTheRegistrationCaptionUntilItHasAProtocol) {
    auto nota = notaSemProtocolo(nfe::TTipoEmissao::teDPEC);
    auto quadro = CalcularQuadroChave(nota);
    EXPECT_TRUE(quadro.avisoContingencia);
    EXPECT_EQ(quadro.avisoContingenciaTexto,
              "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
    EXPECT_EQ(quadro.protocoloLegenda, "NÚMERO DE REGISTRO DO EPEC");
    EXPECT_EQ(quadro.protocoloValor, "");
    EXPECT_EQ(quadro.linhasConsultaVisiveis, 2);

    // Once authorised, the EPEC note loses its notice and shows the usual protocol. The offline
    // form tested below differs, as it keeps the notice even then.
    nota = notaAutorizada();
    nota.ide.tpEmis = nfe::TTipoEmissao::teDPEC;
    quadro = CalcularQuadroChave(nota);
    EXPECT_FALSE(quadro.avisoContingencia);
    EXPECT_EQ(quadro.protocoloLegenda, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(quadro.protocoloValor, "135190000000001 15/07/2019 10:31:05");
}

// An offline document authorised later shows its protocol; before its protocol it shows none.
TEST(CalcularQuadroChave, OfflineEmissionShowsTheProtocolOnceAuthorised) {
    auto nota = notaAutorizada();
    nota.ide.tpEmis = nfe::TTipoEmissao::teOffLine;
    const auto quadro = CalcularQuadroChave(nota);
    EXPECT_TRUE(quadro.avisoContingencia);
    EXPECT_EQ(quadro.protocoloLegenda, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(quadro.protocoloValor, "135190000000001 15/07/2019 10:31:05");
    EXPECT_EQ(quadro.linhasConsultaVisiveis, 3);

    nota.procNFe = nfe::TProcNFe{};
    const auto semProtocolo = CalcularQuadroChave(nota);
    EXPECT_EQ(semProtocolo.protocoloValor, "");
    EXPECT_EQ(semProtocolo.linhasConsultaVisiveis, 0);
}

// The fields are state (2 digits), emission form (1), CNPJ or CPF (14), total in cents (14), ICMS
// flag, ICMS-ST flag, day of emission (2) and check digit. The ICMS flag is 1 here because vICMS
// is 10; with no amount it reads 2, as the next test shows.
TEST(GerarChaveContingencia, ComposesTheThirtySixDigits) {
    auto nota = notaAutorizada();
    nota.ide.tpEmis = nfe::TTipoEmissao::teContingencia;
    nota.dest.enderDest.cMun = 3550308; // exit: the recipient's state
    nota.dest.CNPJCPF = "12345678000195";
    nota.total.ICMSTot.vNF = dinheiro(1234.56);
    nota.total.ICMSTot.vICMS = dinheiro(10);
    nota.ide.dhEmi = nfe::encodeDateTime(2019, 7, 15, 23, 59, 0);
    // 35 | 2 | 12345678000195 | 00000000123456 | 1 | 2 | 15 | check digit 8 (sum 421, remainder 3)
    EXPECT_EQ(GerarChaveContingencia(nota), "352123456780001950000000012345612158");
}

TEST(GerarChaveContingencia, AbroadRecipientsAndEntriesUseTheirOwnFields) {
    auto nota = notaAutorizada();
    nota.ide.tpEmis = nfe::TTipoEmissao::teFSDA;
    nota.dest.enderDest.UF = "EX";
    nota.dest.CNPJCPF = "12345678000195";
    nota.total.ICMSTot.vNF = dinheiro(1.0049); // rounds to 100 cents
    nota.ide.dhEmi = nfe::encodeDate(2020, 2, 1);
    // Abroad the state is 99 and the document number is fourteen zeros, even though dest.CNPJCPF
    // is filled. The weighted digits sum to 101, remainder 2, so the check digit is 11 - 2 = 9,
    // the largest it can be.
    EXPECT_EQ(GerarChaveContingencia(nota), "995000000000000000000000000010022019");

    nota = notaAutorizada();
    nota.ide.tpNF = nfe::TTipoNFe::tnEntrada; // entry: the emitter's state
    nota.ide.tpEmis = nfe::TTipoEmissao::teNormal;
    nota.emit.enderEmit.cMun = 4106902;
    nota.dest.CNPJCPF = "12345678909";
    const auto chave = GerarChaveContingencia(nota);
    ASSERT_EQ(chave.size(), 36u);
    // 41 comes from the emitter's municipality 4106902, followed by 0 for normal emission.
    EXPECT_EQ(chave.substr(0, 3), "410");
    // An eleven-digit CPF is padded on the left to the width of a CNPJ.
    EXPECT_EQ(chave.substr(3, 14), "00012345678909");
}

TEST(GerarChaveContingencia, KeepsThirtySixDigitsWithoutMunicipalityAndWithHugeTotals) {
    auto nota = notaAutorizada();
    nota.dest.enderDest.cMun = 0;
    // The units are ten-thousandths, and the cents take one digit more than the field holds. The
    // leading digit is dropped, because a longer field would shift those after it and break the
    // fixed length.
    nota.total.ICMSTot.vNF = nfe::Currency::fromUnits(12'345'678'901'234'567LL); // 15 digits in cents
    const auto chave = GerarChaveContingencia(nota);
    ASSERT_EQ(chave.size(), 36u);
    EXPECT_EQ(chave.substr(0, 2), "00");
    EXPECT_EQ(chave.substr(17, 14), "23456789012346"); // 123456789012345.67 cents, rounded and cut
    EXPECT_EQ(chave.back(), DigitoVerificadorChaveContingencia(chave.substr(0, 35)));
}

// The digit is 11 minus the remainder of the weighted sum divided by 11. Remainders 0 and 1 would
// give 11 and 10, which do not fit in one position, so they become 0.
TEST(DigitoVerificadorChaveContingencia, UsesZeroForRemaindersBelowTwo) {
    // Weight of the first digit is 4: "3" then zeros sums 12, remainder 1 -> 0; "5" sums 20, remainder 9 -> 2.
    EXPECT_EQ(DigitoVerificadorChaveContingencia("3" + std::string(34, '0')), '0');
    EXPECT_EQ(DigitoVerificadorChaveContingencia("5" + std::string(34, '0')), '2');
    EXPECT_EQ(DigitoVerificadorChaveContingencia(std::string(35, '0')), '0');
}

} // namespace
