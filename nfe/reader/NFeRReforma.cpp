// The groups of the consumption-tax reform, read by walking the field lists of ReformGroups.h: each sub-group is
// extracted one level below its parent, so a tag that recurs in several groups (pDif, vDif, vIBS) is read from its
// own group only.
#include "nfe/reader/NFeR.h"

#include <optional>
#include <string>
#include <vector>

namespace gondar::nfe {

class TNFeR::LeitorDeGrupo {
public:
    LeitorDeGrupo(TNFeR& leitor, int nivel) : r_(leitor), nivel_(nivel) {}

    void operator()(std::string_view tag, Currency& valor, Formato) { valor = r_.valor(TagName::of(tag)); }
    void operator()(std::string_view tag, std::optional<Currency>& valor, Formato) {
        const TagName nome = TagName::of(tag);
        if (r_.Leitor.rCampoBruto(nome).empty())
            valor.reset();
        else
            valor = r_.valor(nome);
    }
    void operator()(std::string_view tag, std::string& texto, Texto) { texto = r_.texto(TagName::of(tag)); }
    void operator()(std::string_view tag, std::vector<std::string>& lista, Texto) {
        lista.clear();
        const TagName nome = TagName::of(tag);
        TLeitor::Ocorrencias ocorrencias(r_.Leitor, nivel_ + 1, nome);
        while (!ocorrencias.Proxima().empty())
            lista.push_back(r_.bruto(nome));
        voltar();
    }

    template <typename G> void grupo(std::string_view tag, G& grupo) {
        if (entrar(tag)) ler(grupo, nivel_ + 1);
        voltar();
    }
    template <typename G> void grupo(std::string_view tag, std::optional<G>& grupo) {
        if (entrar(tag))
            ler(grupo.emplace(), nivel_ + 1);
        else
            grupo.reset();
        voltar();
    }

    template <typename G> void ler(G& grupo, int nivel) {
        LeitorDeGrupo filho(r_, nivel);
        G::campos(grupo, filho);
    }

private:
    // Most optional groups are absent, and a group whose name is nowhere in this group's text cannot be extracted
    // from it: one look at the tag index (most of these names occur in no tag of the document) or else at the text
    // is cheaper than the extraction.
    bool entrar(std::string_view tag) {
        const TagName nome = TagName::of(tag);
        const std::string_view texto = r_.Leitor.Nivel[static_cast<std::size_t>(nivel_)];
        if (!r_.Leitor.TalvezContenha(texto, nome) || texto.find(tag) == std::string_view::npos) return false;
        return r_.existe(nivel_ + 1, nome);
    }
    // The fields after a sub-group are read from this group again.
    void voltar() { r_.Leitor.Grupo = r_.Leitor.Nivel[static_cast<std::size_t>(nivel_)]; }

    TNFeR& r_;
    int nivel_;
};

template <typename G> void TNFeR::lerGrupo(std::optional<G>& grupo, int nivel, const TagName& tag) {
    if (!existe(nivel, tag)) return;
    LeitorDeGrupo(*this, nivel).ler(grupo.emplace(), nivel);
}

void TNFeR::lerReformaIde() {
    if (!existe(1, "ide")) return;
    lerGrupo(nfe_.ide.gCompraGov, 2, "gCompraGov");
    Leitor.Grupo = Leitor.Nivel[1];
    lerGrupo(nfe_.ide.gPagAntecipado, 2, "gPagAntecipado");
}

void TNFeR::lerReformaImposto(TImposto& imposto) {
    lerGrupo(imposto.IS, 3, "IS");
    Leitor.Grupo = Leitor.Nivel[2];
    lerGrupo(imposto.IBSCBS, 3, "IBSCBS");
}

void TNFeR::lerReformaItem(TDetCollectionItem& det) {
    Leitor.Grupo = Leitor.Nivel[1];
    if (!Leitor.rCampoBruto(TagName("vItem")).empty()) det.vItem = valor("vItem");
    lerGrupo(det.DFeReferenciado, 2, "DFeReferenciado");
}

void TNFeR::lerReformaTotal() {
    lerGrupo(nfe_.total.ISTot, 2, "ISTot");
    Leitor.Grupo = Leitor.Nivel[1];
    lerGrupo(nfe_.total.IBSCBSTot, 2, "IBSCBSTot");
    Leitor.Grupo = Leitor.Nivel[1];
    if (!Leitor.rCampoBruto(TagName("vNFTot")).empty()) nfe_.total.vNFTot = valor("vNFTot");
}

} // namespace gondar::nfe
