/*
 * Decides what the box around the access key shows: barcodes, status text, protocol caption and
 * value, contingency notice and consultation lines. Two passes fill the same structure, first by
 * document state, then by emission form. The second relies on the first and overwrites some of its
 * captions, so they can't be swapped.
 */
#include "danfe/data/KeyBox.h"

#include "danfe/data/ContingencyKey.h"
#include "danfe/data/DateFormat.h"
#include "danfe/data/TextFormat.h"
#include "nfe/key/KeyCharacters.h"

namespace gondar::danfe {

namespace {

using nfe::TTipoEmissao;

constexpr const char* kAvisoContingencia = "DANFE em Contingência - Impresso em decorrência de problemas técnicos";
constexpr const char* kAvisoEpec =
    "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil";
constexpr const char* kLegendaAutorizacao = "PROTOCOLO DE AUTORIZAÇÃO DE USO";

// The last two states set only the status text and leave the protocol caption and its visibility
// at their initial values.
void aplicarEstado(ValoresQuadroChave& quadro, const nfe::TNFe& nfe) {
    switch (quadro.estado) {
    case EstadoDocumento::Autorizado:
    // Contingency without a protocol needs the field visible too, because the emission form may
    // put other data in it.
    case EstadoDocumento::ContingenciaSemProtocolo:
        quadro.protocoloLegenda = kLegendaAutorizacao;
        quadro.protocoloVisivel = true;
        break;
    case EstadoDocumento::Cancelado:
        quadro.statusTexto = "NF-e CANCELADA";
        quadro.protocoloLegenda = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
        quadro.protocoloVisivel = true;
        break;
    case EstadoDocumento::Denegado:
        quadro.statusTexto = "NF-e DENEGADA";
        quadro.protocoloLegenda = "PROTOCOLO DE DENEGAÇÃO DE USO";
        quadro.protocoloVisivel = true;
        quadro.faixaDenegada = true;
        break;
    case EstadoDocumento::NaoEnviado:
        quadro.statusTexto = "NF-E NÃO ENVIADA PARA SEFAZ";
        break;
    case EstadoDocumento::Outro:
        quadro.statusTexto = nfe.procNFe.xMotivo;
        break;
    }
}

// An unset date adds nothing after the blank, so the number then ends with a space.
std::string protocoloComData(const nfe::TNFe& nfe) {
    return nfe.procNFe.nProt + " " + FormatarDataHoraBr(nfe.procNFe.dhRecbto);
}

void aplicarFormaEmissao(ValoresQuadroChave& quadro, const nfe::TNFe& nfe) {
    const auto tpEmis = nfe.ide.tpEmis;
    // Starting values that the cases below adjust; the EPEC case decides about the notice anew.
    quadro.avisoContingencia = tpEmis != TTipoEmissao::teNormal;
    quadro.avisoContingenciaTexto = kAvisoContingencia;
    quadro.linhasConsultaVisiveis = 0;

    switch (tpEmis) {
    case TTipoEmissao::teContingencia:
    case TTipoEmissao::teFSDA: {
        // The same key feeds the second barcode and, in groups, the protocol field. The caption
        // replaces the one set for the state, so even a cancelled document has "DADOS DA NF-E"
        // here, while its status text stays.
        const auto chave = GerarChaveContingencia(nfe);
        quadro.protocoloLegenda = "DADOS DA NF-E";
        quadro.segundoCodigoBarras = true;
        quadro.segundoCodigoBarrasConteudo = chave;
        quadro.protocoloValor = FormatarChaveEmGrupos(chave);
        break;
    }
    case TTipoEmissao::teDPEC:
        quadro.linhasConsultaVisiveis = 2;
        quadro.avisoContingenciaTexto = kAvisoEpec;
        // The notice shows only until a protocol number exists. After that, the caption chosen by
        // state stands and the field holds number and date.
        quadro.avisoContingencia = nfe.procNFe.nProt.empty();
        if (quadro.avisoContingencia) {
            quadro.protocoloLegenda = "NÚMERO DE REGISTRO DO EPEC";
            quadro.protocoloValor.clear();
        } else {
            quadro.protocoloValor = protocoloComData(nfe);
        }
        break;
    case TTipoEmissao::teNormal:
    case TTipoEmissao::teSCAN:
    case TTipoEmissao::teSVCAN:
    case TTipoEmissao::teSVCRS:
    case TTipoEmissao::teSVCSP:
        // The consultation lines need a protocol status; the value is written without one too, and
        // the state pass decides whether it is visible.
        if (nfe.procNFe.cStat > 0) quadro.linhasConsultaVisiveis = 3;
        quadro.protocoloValor = protocoloComData(nfe);
        break;
    case TTipoEmissao::teOffLine:
        // Authorised after the offline issue: the receiver needs the protocol as for any authorised document.
        if (nfe.procNFe.cStat > 0) {
            quadro.linhasConsultaVisiveis = 3;
            quadro.protocoloValor = protocoloComData(nfe);
        }
        break;
    }
    // Filled in for every emission form, including normal emission.
    quadro.linhaEntradaContingencia = LinhaEntradaContingencia(nfe);
}

} // namespace

std::string LinhaEntradaContingencia(const nfe::TNFe& nfe) {
    // Both date and reason are required; with either one absent, the line of zeros is returned
    // instead of a half-filled one.
    if (nfe.ide.dhCont != 0.0 && !nfe.ide.xJust.empty())
        return "Data / Hora da entrada em contingência: " + FormatarDataHoraBr(nfe.ide.dhCont) +
               " Motivo contingência: " + nfe.ide.xJust;
    return "Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: ";
}

ValoresQuadroChave CalcularQuadroChave(const nfe::TNFe& nfe) {
    ValoresQuadroChave quadro;
    // Must be set before aplicarEstado, which switches on it.
    quadro.estado = EstadoDoDocumento(nfe);
    quadro.codigoBarras = nfe::accessKeyIn(nfe.infNFe.Id);
    quadro.chaveDeAcesso = FormatarChaveEmGrupos(nfe.infNFe.Id);
    aplicarEstado(quadro, nfe);
    aplicarFormaEmissao(quadro, nfe);
    return quadro;
}

} // namespace gondar::danfe
