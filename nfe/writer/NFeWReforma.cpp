// The groups of the consumption-tax reform, written by walking the field lists of ReformGroups.h in the layout's
// order: a group is written when the document has it, a mandatory field always (zero included), an optional one
// when present.
#include "nfe/writer/NFeW.h"

#include <optional>
#include <string>
#include <vector>

namespace gondar::nfe {

// Passed as the visitor to each group's static campos(), which calls back one operator() per
// field, so the field list alone decides the order of the tags. Being nested, it can reach the
// non-public members of TNFeW.
class TNFeW::EscritorDeGrupo {
public:
    explicit EscritorDeGrupo(TNFeW& escritor) : w_(escritor) {}

    void operator()(std::string_view tag, const Currency& valor, Formato formato) {
        w_.campo(tipo(formato), {}, tag, 1, formato.maximo, 1, valor);
    }
    // An absent value writes nothing, while a present zero is still written. Dereferencing picks
    // the Currency overload, so this doesn't call itself.
    void operator()(std::string_view tag, const std::optional<Currency>& valor, Formato formato) {
        if (valor) (*this)(tag, *valor, formato);
    }
    void operator()(std::string_view tag, const std::string& texto, Texto forma) {
        w_.campo(TpcnTipoCampo::tcStr, {}, tag, forma.minimo, forma.maximo, forma.obrigatorio ? 1 : 0, texto);
    }
    // Repeats the tag once per text, in list order; an empty list writes nothing.
    void operator()(std::string_view tag, const std::vector<std::string>& textos, Texto forma) {
        for (const auto& texto : textos)
            w_.campo(TpcnTipoCampo::tcStr, {}, tag, forma.minimo, forma.maximo, 1, texto);
    }
    // campos() may call grupo() again for a nested group, so the closing tag must wait until it
    // returns.
    template <typename G> void grupo(std::string_view tag, const G& grupo) {
        w_.Gerador.wGrupo(tag);
        G::campos(grupo, *this);
        std::string fechamento(1, '/');
        fechamento += tag;
        w_.Gerador.wGrupo(fechamento);
    }
    template <typename G> void grupo(std::string_view tag, const std::optional<G>& grupo) {
        // The parameter hides the method's name here, hence this->; the dereferenced value then
        // selects the plain overload.
        if (grupo) this->grupo(tag, *grupo);
    }

private:
    static TpcnTipoCampo tipo(Formato formato) {
        // Two decimal places give tcDe2 and any other count gives tcDe4.
        return formato.casas == 2 ? TpcnTipoCampo::tcDe2 : TpcnTipoCampo::tcDe4;
    }
    TNFeW& w_;
};

template <typename G> void TNFeW::gerarGrupo(std::string_view tag, const std::optional<G>& grupo) {
    EscritorDeGrupo(*this).grupo(tag, grupo);
}

void TNFeW::gerarReformaIde() {
    gerarGrupo("gCompraGov", NFe.ide.gCompraGov);
    gerarGrupo("gPagAntecipado", NFe.ide.gPagAntecipado);
}

void TNFeW::gerarReformaImposto(const TImposto& imposto) {
    gerarGrupo("IS", imposto.IS);
    gerarGrupo("IBSCBS", imposto.IBSCBS);
}

void TNFeW::gerarReformaItem(const TDetCollectionItem& det) {
    // vItem goes out before DFeReferenciado, and a present zero counts as a value.
    if (det.vItem) campo(TpcnTipoCampo::tcDe2, "VB01", "vItem", 1, 15, 1, *det.vItem, "Valor total do item");
    gerarGrupo("DFeReferenciado", det.DFeReferenciado);
}

void TNFeW::gerarReformaTotal() {
    const auto& total = NFe.total;
    gerarGrupo("ISTot", total.ISTot);
    gerarGrupo("IBSCBSTot", total.IBSCBSTot);
    if (total.vNFTot)
        campo(TpcnTipoCampo::tcDe2, "W60", "vNFTot", 1, 15, 1, *total.vNFTot, "Valor total da NF-e com IBS, CBS e IS");
}

} // namespace gondar::nfe
