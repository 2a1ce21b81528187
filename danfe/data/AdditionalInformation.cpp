/*
 * Builds the additional information text of the DANFE by joining parts, each computed from the
 * note alone or with the settings. A part with nothing to print returns an empty string, so it
 * leaves no blank line behind. Parts use ";" as their line mark, and only the last step turns the
 * marks into line breaks. The parts share no state, so their order in the final sum alone decides
 * the printed order.
 */
#include "danfe/data/AdditionalInformation.h"

#include "danfe/data/DateFormat.h"
#include "danfe/data/ReferencedDocuments.h"
#include "danfe/data/SystemDateText.h"
#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

namespace {

// "xCampo: xTexto" entries joined by ";" and closed by "; ", or nothing without entries.
template <typename Observacoes> std::string observacoes(const Observacoes& lista) {
    // Entries A/1 and B/2 give "A: 1;B: 2; ": the separator goes before each entry but the first,
    // and the closing one sets off the next part.
    std::string texto;
    for (const auto& obs : lista) {
        if (!texto.empty()) texto += ";";
        texto += obs.xCampo + ": " + obs.xTexto;
    }
    return texto.empty() ? texto : texto + "; ";
}

// Keeps a visible gap after a label whose value is empty.
std::string ouBranco(std::string texto) {
    return texto.empty() ? " " : texto;
}

} // namespace

std::string ManterProtocolo(const nfe::TNFe& nfe) {
    const auto tpEmis = nfe.ide.tpEmis;
    const bool formularioSeguranca = tpEmis == nfe::TTipoEmissao::teContingencia || tpEmis == nfe::TTipoEmissao::teFSDA;
    // The protocol is printed only for the two security form emission types, and only when the
    // status is 100; either condition failing gives an empty part.
    if (!formularioSeguranca || nfe.procNFe.cStat != 100) return {};
    return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + nfe.procNFe.nProt + " " + FormatarDataHoraBr(nfe.procNFe.dhRecbto) +
           ";";
}

std::string ManterSuframa(const nfe::TNFe& nfe) {
    if (nfe.dest.ISUF.empty()) return {};
    return "INSCRIÇÃO SUFRAMA: " + nfe.dest.ISUF + ";";
}

std::string ManterPagamentos(const nfe::TNFe&, const RendererSettings&) {
    return {};
}

std::string ManterInfAdFisco(const nfe::TNFe& nfe) {
    const auto& infAdic = nfe.infAdic;
    std::string texto = infAdic.infAdFisco;
    // With infCpl present, "A" becomes "A; " while "A;" stays as it is, which avoids a doubled
    // break. The emptiness test must come first, because back() on an empty string is undefined.
    if (!texto.empty() && !infAdic.infCpl.empty() && texto.back() != ';') texto += "; ";
    return texto;
}

std::string ManterObsFisco(const nfe::TNFe& nfe) {
    return observacoes(nfe.infAdic.obsFisco);
}

std::string TextoOrigemProcesso(nfe::TIndicadorProcesso indProc) {
    switch (indProc) {
    case nfe::TIndicadorProcesso::ipSEFAZ:
        return "SEFAZ";
    case nfe::TIndicadorProcesso::ipJusticaFederal:
        return "JUSTIÇA FEDERAL";
    case nfe::TIndicadorProcesso::ipJusticaEstadual:
        return "JUSTIÇA ESTADUAL";
    case nfe::TIndicadorProcesso::ipSecexRFB:
        return "SECEX / RFB";
    case nfe::TIndicadorProcesso::ipOutros:
        return "OUTROS";
    }
    // Reached by a value outside the listed ones; the caller then prints the origin label with
    // nothing after it.
    return {};
}

std::string ManterProcreferenciado(const nfe::TNFe& nfe) {
    std::string texto;
    for (const auto& proc : nfe.infAdic.procRef) {
        if (!texto.empty()) texto += ";";
        texto += "PROCESSO OU ATO CONCESSÓRIO Nº: " + proc.nProc + " - ORIGEM: " + TextoOrigemProcesso(proc.indProc);
    }
    return texto.empty() ? texto : texto + "; ";
}

// The setting governs only the obsCont entries; those of obsFisco are printed regardless.
std::string ManterInfContr(const nfe::TNFe& nfe, const RendererSettings& settings) {
    return settings.ImprimeInfContr ? observacoes(nfe.infAdic.obsCont) : std::string();
}

std::string ManterInfCompl(const nfe::TNFe& nfe) {
    return nfe.infAdic.infCpl;
}

std::string ManterContingencia(const nfe::TNFe& nfe, const QLocale& locale) {
    switch (nfe.ide.tpEmis) {
    case nfe::TTipoEmissao::teNormal:
        return {};
    case nfe::TTipoEmissao::teDPEC:
        return "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
               "DATA/HORA INÍCIO: " +
               ouBranco(TextoDataHoraSistema(nfe.ide.dhCont, locale)) +
               ";MOTIVO CONTINGÊNCIA: " + ouBranco(nfe.ide.xJust) + ";";
    // Covers each type other than normal and DPEC, including the security forms, so a security
    // form note with status 100 carries both its protocol and this line.
    default:
        return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;";
    }
}

std::string ManterInformacoesDadosAdicionais(const nfe::TNFe& nfe, const RendererSettings& settings) {
    const std::string texto = ManterProtocolo(nfe) + ManterSuframa(nfe) + ManterPagamentos(nfe, settings) +
                              ManterDocreferenciados(nfe, settings) + ManterInfAdFisco(nfe) + ManterObsFisco(nfe) +
                              ManterProcreferenciado(nfe) + ManterInfContr(nfe, settings) + ManterInfCompl(nfe) +
                              ManterContingencia(nfe, settings.Localidade);
    // Runs on the joined text, since ManterInfAdFisco still looks for a ";" at its end. A ";"
    // typed inside the note's own free text becomes a line break too.
    return SubstituirTodos(texto, ";", "\r\n");
}

} // namespace gondar::danfe
