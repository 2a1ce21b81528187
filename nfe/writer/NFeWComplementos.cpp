// The groups after payment, the NFC-e supplement, the signature as read and the authorisation protocol.
#include "nfe/writer/NFeW.h"

namespace gondar::nfe {

using enum TpcnTipoCampo;

// Writes the groups that end the document, from the intermediary down to the authorisation
// protocol. Apart from gerarProtNFe, which GerarXml guards with the protocol number, each method
// looks at a few key fields and returns with nothing written when its group does not apply, so
// GerarXml can call them without a test. The groups up to infRespTec lie inside infNFe, the
// supplement and the signature follow it within NFe, and the protocol comes after NFe. The
// signature, the protocol and one form of the QR Code are appended as raw text, so they get no
// size check and raise no alert.
void TNFeW::gerarInfIntermed() {
    const auto& inter = NFe.infIntermed;
    // One of the two values is enough to open the group, and both are then passed as mandatory.
    if (layoutAnterior(4.00) || (inter.CNPJ.empty() && inter.idCadIntTran.empty())) return;
    Gerador.wGrupo("infIntermed", "YB01");
    campo(tcStr, "YB02", "CNPJ", 14, 14, 1, inter.CNPJ, "CNPJ do intermediador");
    campo(tcStr, "YB03", "idCadIntTran", 2, 60, 1, inter.idCadIntTran, "Identificador no intermediador");
    Gerador.wGrupo("/infIntermed");
}

void TNFeW::gerarInfAdic() {
    const auto& inf = NFe.infAdic;
    // The group is opened only if at least one of its five parts has content, which avoids an
    // empty infAdic.
    if (inf.infAdFisco.empty() && inf.infCpl.empty() && inf.obsCont.Count() == 0 && inf.obsFisco.Count() == 0 &&
        inf.procRef.Count() == 0)
        return;
    Gerador.wGrupo("infAdic", "Z01");
    campo(tcStr, "Z02", "infAdFisco", 1, 2000, 0, inf.infAdFisco, "Informações de interesse do fisco");
    campo(tcStr, "Z03", "infCpl", 1, 5000, 0, inf.infCpl, "Informações complementares");
    // Serves both kinds of observation, whose element types differ, hence the generic parameter.
    // The field name becomes an attribute inside the tag text, so it is filtered here: an
    // unescaped markup character would break the tag.
    const auto observacao = [this](std::string_view grupo, std::string_view id, const auto& obs) {
        Gerador.wGrupo(std::string(grupo) + " xCampo=\"" + FiltrarTextoXML(obs.xCampo) + "\"", id);
        campo(tcStr, id, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do campo");
        Gerador.wGrupo("/" + std::string(grupo));
    };
    for (const auto& obs : inf.obsCont)
        observacao("obsCont", "Z04", obs);
    for (const auto& obs : inf.obsFisco)
        observacao("obsFisco", "Z07", obs);
    for (const auto& proc : inf.procRef) {
        Gerador.wGrupo("procRef", "Z10");
        campo(tcStr, "Z11", "nProc", 1, 60, 1, proc.nProc, "Identificador do processo");
        codigo("Z12", "indProc", 1, proc.indProc);
        Gerador.wGrupo("/procRef");
    }
    Gerador.wGrupo("/infAdic");
}

void TNFeW::gerarExporta() {
    const auto& exporta = NFe.exporta;
    if (exporta.UFSaidaPais.empty()) return;
    Gerador.wGrupo("exporta", "ZA01");
    // Both layouts use the ids ZA02 and ZA03 but give the elements other names and take them from
    // other fields.
    if (layoutAnterior(3.10)) {
        campo(tcStr, "ZA02", "UFEmbarq", 2, 2, 1, exporta.UFEmbarq, "UF de embarque");
        campo(tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, exporta.xLocEmbarq, "Local de embarque");
    } else {
        campo(tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, exporta.UFSaidaPais, "UF de saída do país");
        campo(tcStr, "ZA03", "xLocExporta", 1, 60, 1, exporta.xLocExporta, "Local de embarque");
        campo(tcStr, "ZA04", "xLocDespacho", 1, 60, 0, exporta.xLocDespacho, "Local de despacho");
    }
    Gerador.wGrupo("/exporta");
}

void TNFeW::gerarCompra() {
    const auto& compra = NFe.compra;
    // Any one of the three values opens the group, and each is optional within it.
    if (compra.xNEmp.empty() && compra.xPed.empty() && compra.xCont.empty()) return;
    Gerador.wGrupo("compra", "ZB01");
    campo(tcStr, "ZB02", "xNEmp", 1, 22, 0, compra.xNEmp, "Nota de empenho");
    campo(tcStr, "ZB03", "xPed", 1, 60, 0, compra.xPed, "Pedido");
    campo(tcStr, "ZB04", "xCont", 1, 60, 0, compra.xCont, "Contrato");
    Gerador.wGrupo("/compra");
}

void TNFeW::gerarCana() {
    const auto& cana = NFe.cana;
    if (cana.safra.empty() && cana.ref.empty() && cana.forDia.Count() == 0 && cana.deduc.Count() == 0) return;
    Gerador.wGrupo("cana", "ZC01");
    campo(tcStr, "ZC02", "safra", 4, 9, 1, cana.safra, "Identificação da safra");
    campo(tcStr, "ZC03", "ref", 7, 7, 1, cana.ref, "Mês e ano de referência");
    for (const auto& dia : cana.forDia) {
        // The day is an attribute, not an element: day 5 opens the group as forDia dia="5".
        Gerador.wGrupo("forDia dia=\"" + std::to_string(dia.dia) + "\"", "ZC04");
        campo(tcDe10, "ZC06", "qtde", 1, 21, 1, dia.qtde, "Quantidade do dia");
        Gerador.wGrupo("/forDia");
    }
    // The totals are written as the record holds them. Nothing here adds up the days or the
    // deductions, so whoever fills the record must keep them consistent.
    campo(tcDe10, "ZC07", "qTotMes", 1, 21, 1, cana.qTotMes, "Quantidade total do mês");
    campo(tcDe10, "ZC08", "qTotAnt", 1, 21, 1, cana.qTotAnt, "Quantidade total anterior");
    campo(tcDe10, "ZC09", "qTotGer", 1, 21, 1, cana.qTotGer, "Quantidade total geral");
    for (const auto& deduc : cana.deduc) {
        Gerador.wGrupo("deduc", "ZC10");
        campo(tcStr, "ZC11", "xDed", 1, 60, 1, deduc.xDed, "Descrição da dedução");
        campo(tcDe2, "ZC12", "vDed", 1, 15, 1, deduc.vDed, "Valor da dedução");
        Gerador.wGrupo("/deduc");
    }
    campo(tcDe2, "ZC13", "vFor", 1, 15, 1, cana.vFor, "Valor dos fornecimentos");
    campo(tcDe2, "ZC14", "vTotDed", 1, 15, 1, cana.vTotDed, "Valor total das deduções");
    campo(tcDe2, "ZC15", "vLiqFor", 1, 15, 1, cana.vLiqFor, "Valor líquido dos fornecimentos");
    Gerador.wGrupo("/cana");
}

void TNFeW::gerarInfRespTec() {
    const auto& resp = NFe.infRespTec;
    if (layoutAnterior(4.00) || resp.CNPJ.empty()) return;
    Gerador.wGrupo("infRespTec", "ZD01");
    campo(tcStr, "ZD02", "CNPJ", 14, 14, 1, resp.CNPJ, "CNPJ do responsável técnico");
    campo(tcStr, "ZD04", "xContato", 2, 60, 1, resp.xContato, "Nome da pessoa de contato");
    campo(tcStr, "ZD05", "email", 6, 60, 1, resp.email, "E-mail da pessoa de contato");
    campo(tcEsp, "ZD06", "fone", 6, 14, 1, resp.fone, "Telefone da pessoa de contato");
    // The hash decides for the pair: an idCSRT without a hash is not written.
    if (!resp.hashCSRT.empty()) {
        campo(tcInt, "ZD08", "idCSRT", 2, 2, 1, resp.idCSRT, "Identificador do CSRT");
        campo(tcStr, "ZD09", "hashCSRT", 28, 28, 1, resp.hashCSRT, "Hash do CSRT");
    }
    Gerador.wGrupo("/infRespTec");
}

void TNFeW::gerarInfNFeSupl() {
    const auto& supl = NFe.infNFeSupl;
    if (supl.qrCode.empty()) return;
    Gerador.wGrupo("infNFeSupl", "ZX01");
    // An address with "?p=" is written as an ordinary field, escaped and checked for 100 to 600
    // characters. Any other form goes into a CDATA section, where its "&" separators can stand
    // unescaped, and skips the size check.
    if (supl.qrCode.find("?p=") != std::string::npos)
        campo(tcStr, "ZX02", "qrCode", 100, 600, 1, supl.qrCode, "Texto do QR Code");
    else
        Gerador.wTexto("<qrCode><![CDATA[" + supl.qrCode + "]]></qrCode>");
    campo(tcStr, "ZX03", "urlChave", 21, 85, 0, supl.urlChave, "URL de consulta por chave de acesso");
    Gerador.wGrupo("/infNFeSupl");
}

// Puts back a signature that the record already holds; nothing is signed or calculated here.
void TNFeW::gerarSignature() {
    const auto& sig = NFe.Signature;
    if (Opcoes.GerarTagAssinatura == TpcnTagAssinatura::taNunca) return;
    // Digest, signature and certificate must all be present, since a signature lacking one of them
    // could not be verified.
    if (sig.DigestValue.empty() || sig.SignatureValue.empty() || sig.X509Certificate.empty()) return;
    // Without a stored URI the reference points at the Id attribute that GerarXml wrote on infNFe,
    // so an Id of "NFe123" gives "#NFe123".
    const std::string uri = sig.URI.empty() ? "#" + NFe.infNFe.Id : sig.URI;
    // The signature value is calculated over SignedInfo. Changing an element, an attribute or even
    // the spacing in that part would make the stored value invalid, so it is written in one piece
    // without line breaks.
    Gerador.wTexto("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                   "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                   "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                   "<Reference URI=\"" +
                   FiltrarTextoXML(uri) +
                   "\"><Transforms>"
                   "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                   "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                   "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                   "<DigestValue>" +
                   FiltrarTextoXML(sig.DigestValue) + "</DigestValue></Reference></SignedInfo><SignatureValue>" +
                   FiltrarTextoXML(sig.SignatureValue) + "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
                   FiltrarTextoXML(sig.X509Certificate) + "</X509Certificate></X509Data></KeyInfo></Signature>");
}

// Appended as it is: the protocol is the authority's, not a group the writer checks.
void TNFeW::gerarProtNFe() {
    const auto& prot = NFe.procNFe;
    // Falls back on the version GerarXml has set, so this has to run after that step.
    const std::string versao = prot.versao.empty() ? Versao : prot.versao;
    std::string dhRecbto = FormatarDataHora(prot.dhRecbto);
    if (!layoutAnterior(3.10)) dhRecbto += SufixoFusoHorario();
    std::string texto = "<protNFe versao=\"" + FiltrarTextoXML(versao) + "\"><infProt>";
    // Filters the value and writes the element even when it is empty, unlike an optional field of
    // the element writer.
    const auto elemento = [&texto](std::string_view tag, const std::string& valor) {
        texto += "<" + std::string(tag) + ">" + FiltrarTextoXML(valor) + "</" + std::string(tag) + ">";
    };
    elemento("tpAmb", std::string(enumToCode(prot.tpAmb)));
    elemento("verAplic", prot.verAplic);
    elemento("chNFe", prot.chNFe);
    elemento("dhRecbto", dhRecbto);
    elemento("nProt", prot.nProt);
    elemento("digVal", prot.digVal);
    elemento("cStat", std::to_string(prot.cStat));
    elemento("xMotivo", prot.xMotivo);
    // Either value brings out both elements; a text with no code is written with cMsg 0.
    if (prot.cMsg > 0 || !prot.xMsg.empty()) {
        elemento("cMsg", std::to_string(prot.cMsg));
        elemento("xMsg", prot.xMsg);
    }
    texto += "</infProt></protNFe>";
    Gerador.wTexto(texto);
}

} // namespace gondar::nfe
