#include "nfe/reader/NFeR.h"

#include "nfe/key/KeyCharacters.h"
#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/FieldConversion.h"
#include "nfe/reader/ReaderErrors.h"
#include "nfe/reader/fast/TextScan.h"

#include <algorithm>

namespace gondar::nfe {

void TNFeR::DefinirArquivo(std::string texto) {
    Leitor.LimparIndices();
    texto_ = std::move(texto);
    Leitor.Arquivo = texto_;
    Leitor.Nivel = {};
}

std::string TNFeR::texto(const TagName& tag) const {
    const std::string_view campo = Leitor.rCampoBruto(tag); // trimmed already
    if (campo.empty()) return {};
    if (!scan::containsEither(campo, '&', '<'))
        return ansiToUtf8(campo); // no reference and no CDATA: nothing to resolve
    return ansiToUtf8(documentFieldText(campo));
}
// As found, with its references resolved (a document used to go through them as a whole).
std::string TNFeR::bruto(const TagName& tag) const {
    const std::string_view campo = Leitor.rCampoBruto(tag);
    if (campo.find('&') == std::string_view::npos) return ansiToUtf8(campo);
    std::string resolvido(campo);
    replaceDocumentReferences(resolvido);
    return ansiToUtf8(resolvido);
}
std::string TNFeR::cnpjCpf() const {
    return ansiToUtf8(Leitor.rCampoCNPJCPF());
}

bool TNFeR::LerDocumento() {
    Leitor.Grupo = Leitor.Arquivo;
    lerAtributosInfNFe();
    lerIde();
    lerNFref();
    lerReformaIde();
    lerEmit();
    lerAvulsa();
    lerDest();
    if (existe(1, "retirada")) lerLocal(nfe_.retirada);
    if (existe(1, "entrega")) lerLocal(nfe_.entrega);
    lerAutXML();
    lerItens();
    lerTotal();
    lerTransp();
    lerCobr();
    lerPag();
    lerInfIntermed();
    lerInfAdic();
    lerExportaCompra();
    lerCana();
    if (existe(1, "infRespTec")) {
        auto& resp = nfe_.infRespTec;
        resp.CNPJ = texto("CNPJ");
        resp.xContato = texto("xContato");
        resp.email = texto("email");
        resp.fone = texto("fone");
        resp.idCSRT = inteiro("idCSRT");
        resp.hashCSRT = texto("hashCSRT");
    }
    lerSignature();
    if (existe(1, "infNFeSupl")) {
        nfe_.infNFeSupl.qrCode = texto("qrCode"); // a CDATA section loses its markers in the text conversion
        nfe_.infNFeSupl.urlChave = texto("urlChave");
    }
    lerProtNFe();
    return true;
}

void TNFeR::lerAtributosInfNFe() {
    const std::string id = Leitor.rAtributo("Id=", "infNFe");
    if (std::none_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw MissingAttributeError("Não encontrei o atributo: Id");
    const double versao = decimalField(Leitor.rAtributo("versao=", "infNFe"), -1);
    if (versao == -1) throw MissingAttributeError("Não encontrei o atributo: versao");
    nfe_.infNFe.Id = ansiToUtf8(id);
    nfe_.infNFe.versao = versao;
}

namespace {

// The namespace prefix of a signature written with one (<ns1:Signature>), colon included; empty without one.
std::string prefixoDaAssinatura(std::string_view texto) {
    const std::size_t valor = texto.find(":SignatureValue>");
    if (valor == std::string_view::npos) return {};
    const std::size_t abre = texto.rfind('<', valor);
    if (abre == std::string_view::npos) return {};
    std::string prefixo(texto.substr(abre + 1, valor + 1 - abre - 1));
    if (!prefixo.empty() && prefixo.front() == '/') prefixo.erase(0, 1);
    return prefixo;
}

} // namespace

void TNFeR::lerSignature() {
    Leitor.Grupo = Leitor.Arquivo;
    auto& assinatura = nfe_.Signature;
    assinatura.URI = ansiToUtf8(Leitor.rAtributo("Reference URI="));
    assinatura.DigestValue = texto("DigestValue");
    assinatura.SignatureValue = texto("SignatureValue");
    assinatura.X509Certificate = texto("X509Certificate");
    if (!assinatura.SignatureValue.empty()) return;
    // A prefixed signature has its fields under the same prefix; read, it is written back without one.
    const std::string prefixo = prefixoDaAssinatura(Leitor.Arquivo);
    if (prefixo.empty()) return;
    assinatura.DigestValue = texto(TagName::of(prefixo + "DigestValue"));
    assinatura.SignatureValue = texto(TagName::of(prefixo + "SignatureValue"));
    assinatura.X509Certificate = texto(TagName::of(prefixo + "X509Certificate"));
}

// The protocol whose chNFe is this document's key; failing that, the first one in the document's text, which holds
// only its own wrapper (a protocol of another invoice's wrapper is never in it).
std::string_view TNFeR::protocoloDoDocumento() {
    const std::string chave = accessKeyIn(nfe_.infNFe.Id);
    std::string_view primeiro;
    TLeitor::Ocorrencias protocolos(Leitor, 1, "protNFe");
    for (std::string_view protocolo = protocolos.Proxima(); !protocolo.empty(); protocolo = protocolos.Proxima()) {
        const std::string chNFe = Leitor.rCampoTexto("chNFe");
        if (chNFe == chave) return protocolo;
        if (primeiro.empty()) primeiro = protocolo;
    }
    return primeiro;
}

void TNFeR::lerProtNFe() {
    const std::string_view protocolo = protocoloDoDocumento();
    if (protocolo.empty()) return;
    Leitor.Grupo = protocolo;
    Leitor.Nivel[1] = protocolo;
    auto& prot = nfe_.procNFe;
    prot.tpAmb = codigo<TTipoAmbiente>("tpAmb");
    prot.verAplic = texto("verAplic");
    prot.chNFe = texto("chNFe");
    prot.dhRecbto = dataHora("dhRecbto");
    prot.nProt = texto("nProt");
    prot.digVal = texto("digVal");
    prot.cStat = inteiro("cStat");
    prot.xMotivo = texto("xMotivo");
    prot.cMsg = inteiro("cMsg");
    prot.xMsg = texto("xMsg");
}

} // namespace gondar::nfe
