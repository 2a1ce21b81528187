/*
 * Builds one running text from the referenced documents, in the order of the list.
 * adicionarReferencia decides which kinds an item holds and builds their details, while
 * TextoReferencias handles labels, commas and parentheses. The settings can switch the whole text
 * off, and they also choose the separator that closes it.
 */
#include "danfe/data/ReferencedDocuments.h"

#include "danfe/data/StateCodes.h"
#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

namespace {

class TextoReferencias {
public:
    void adicionar(const std::string& rotulo, const std::string& detalhe) {
        if (texto_.empty()) {
            texto_ = rotulo;
        } else {
            texto_ += ", ";
            // The search covers the whole text gathered so far, not just the last entry. It works
            // on substrings, so a new label must not occur inside another one; "NF Ref.:" is not
            // found in "NFe Ref.:", for instance.
            if (texto_.find(rotulo) == std::string::npos) texto_ += rotulo;
        }
        texto_ += "(" + detalhe + ")";
    }
    const std::string& texto() const { return texto_; }

private:
    std::string texto_;
};

std::string rotuloChave(const std::string& refNFe) {
    // Characters 21 and 22 of an access key are the document model. A shorter key yields no model
    // and falls back to the NFe label, as does any model other than 59 or 65.
    const auto modelo = refNFe.size() >= 22 ? refNFe.substr(20, 2) : std::string();
    if (modelo == "59") return "CFe-SAT Ref.:";
    if (modelo == "65") return "NFCe Ref.:";
    return "NFe Ref.:";
}

std::string detalheEcf(const nfe::TrefECF& ecf) {
    return "modelo: " + std::string(nfe::enumToCode(ecf.mod)) + " ECF: " + ecf.nECF + " COO: " + ecf.nCOO;
}

std::string detalheNf(const nfe::TrefNF& nf) {
    return "série: " + std::to_string(nf.serie) + " número: " + std::to_string(nf.nNF) +
           " emit: " + FormatarCnpjCpf(nf.CNPJ) + " modelo: " + std::to_string(nf.mod);
}

std::string detalheNfp(const nfe::TrefNFP& nfp) {
    return "série: " + std::to_string(nfp.serie) + " número: " + std::to_string(nfp.nNF) + " modelo: " + nfp.mod +
           " emit: " + FormatarCnpjCpf(nfp.CNPJCPF) + " IE: " + nfp.IE + " UF: " + SiglaUF(nfp.cUF);
}

void adicionarReferencia(TextoReferencias& texto, const nfe::TNFrefCollectionItem& ref) {
    // The tests are independent, so an item with several kinds filled adds one entry for each.
    // Every kind has its own sign of presence: a non-empty key or CNPJ, a model other than the
    // empty one, or a number above zero.
    if (!ref.refNFe.empty()) texto.adicionar(rotuloChave(ref.refNFe), FormatarChaveEmGrupos(ref.refNFe));
    if (!ref.refCTe.empty()) texto.adicionar("CTe Ref.:", FormatarChaveEmGrupos(ref.refCTe));
    if (ref.refECF.mod != nfe::TECFModRef::ECFModRefVazio) texto.adicionar("ECF Ref.:", detalheEcf(ref.refECF));
    if (!ref.refNF.CNPJ.empty()) texto.adicionar("NF Ref.:", detalheNf(ref.refNF));
    if (ref.refNFP.nNF > 0) texto.adicionar("NFP Ref.:", detalheNfp(ref.refNFP));
}

} // namespace

std::string ManterDocreferenciados(const nfe::TNFe& nfe, const RendererSettings& settings) {
    if (!settings.ExibeDadosDocReferenciados) return {};
    TextoReferencias texto;
    for (const auto& ref : nfe.ide.NFref)
        adicionarReferencia(texto, ref);
    // Without this test a document with no references would still contribute a separator, leaving
    // an empty line or a stray " - ".
    if (texto.texto().empty()) return {};
    return texto.texto() + SeparadorDetalhamentos(settings);
}

} // namespace gondar::danfe
