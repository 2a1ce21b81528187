#pragma once
// TLeitor: the scanning state of one document read. It finds groups and fields by searching for their tag text,
// narrowing level by level (slot 0 is the whole text, slot n the group last extracted at level n and the search space
// of level n + 1). Arquivo, Grupo and the slots are views: whoever sets Arquivo keeps that text alive while reading.
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"
#include "nfe/reader/fast/MarkupIndex.h"
#include "nfe/reader/fast/TextScan.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace gondar::nfe {

class TLeitor {
public:
    static constexpr int NiveisMaximos = 10;

    std::string_view Arquivo; // the whole document, or the text of the det item being read
    std::string_view Grupo;   // the group the fields are read from
    std::array<std::string_view, NiveisMaximos + 1> Nivel{};

    // Searches inside Arquivo are answered from an index of its tags (built on the first search) instead of scanning
    // the text each time. Both give the same answers; false keeps to plain scans, the reference for the index.
    bool BuscaIndexada = true;

    // Tag names come as TagName, prepared while compiling where the reader's code writes them; any other text is
    // accepted as well and prepared at each call. A TagName only refers to its text, which has to outlive it.
    template <typename T> static constexpr bool kTexto = std::is_convertible_v<const T&, std::string_view>;

    // Extracts occurrence `ocorrencia` (from 1) of the group `tagInicio` ... `tagFim` (default, and when empty: the
    // same name) out of slot `nivel` - 1 and stores it in slot `nivel` and in Grupo. The group runs from its start
    // tag (which may carry attributes) through the first closing tag of its name; empty when there is none (the slot
    // then keeps its text). Throws std::out_of_range for a level outside 1 .. 10.
    std::string_view rExtrai(int nivel, const TagName& tagInicio);
    std::string_view rExtrai(int nivel, const TagName& tagInicio, const TagName& tagFim, int ocorrencia = 1);
    template <typename A>
    requires kTexto<A> std::string_view rExtrai(int nivel, const A& tagInicio) {
        return rExtrai(nivel, TagName::of(tagInicio));
    }
    template <typename A, typename B>
    requires(kTexto<A>&& kTexto<B>) std::string_view
        rExtrai(int nivel, const A& tagInicio, const B& tagFim, int ocorrencia = 1) {
        return rExtrai(nivel, TagName::of(tagInicio), TagName::of(tagFim), ocorrencia);
    }

    // Occurrences 1, 2, 3, ... of a repeating group: each call to Proxima gives what rExtrai with the next occurrence
    // gives, but resumes where the previous one stopped instead of skipping from the start again. Slot nivel - 1 must
    // not change between calls.
    class Ocorrencias {
    public:
        Ocorrencias(TLeitor& leitor, int nivel, const TagName& tag);
        std::string_view Proxima();

    private:
        TLeitor& leitor_;
        int nivel_;
        TagName tag_;
        std::string_view restante_;
        bool primeira_ = true;
    };

    // Fields of Grupo, found by "<TAG>" ... "</TAG>" in either letter case (the tag trimmed). Each conversion is the
    // one of its type.
    std::string_view rCampoBruto(const TagName& tag) const { // as found, trimmed
        // The usual case stays inline: a name of name characters only, read from the group tabulated last.
        if (BuscaIndexada && indiceTabelado_ != nullptr && tag.indexable() && indiceTabelado_->tabulated(Grupo))
            return conteudoDoCampo(tag.size(), indiceTabelado_->tabulatedField(tag));
        return rCampoBrutoBuscado(tag);
    }
    std::string rCampoTexto(const TagName& tag) const; // references resolved, trimmed (Windows-1252)
    std::int32_t rCampoInteiro(const TagName& tag) const;
    double rCampoDecimal(const TagName& tag) const;
    Currency rCampoCurrency(const TagName& tag) const;
    TDateTime rCampoData(const TagName& tag) const;
    TDateTime rCampoDataHora(const TagName& tag) const;
    TDateTime rCampoHora(const TagName& tag) const;

    template <typename T>
    requires kTexto<T> std::string_view rCampoBruto(const T& tag)
    const { return rCampoBruto(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> std::string rCampoTexto(const T& tag)
    const { return rCampoTexto(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> std::int32_t rCampoInteiro(const T& tag)
    const { return rCampoInteiro(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T>
    double rCampoDecimal(const T& tag) const { return rCampoDecimal(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> Currency rCampoCurrency(const T& tag)
    const { return rCampoCurrency(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> TDateTime rCampoData(const T& tag)
    const { return rCampoData(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> TDateTime rCampoDataHora(const T& tag)
    const { return rCampoDataHora(TagName::of(tag)); }
    template <typename T>
    requires kTexto<T> TDateTime rCampoHora(const T& tag)
    const { return rCampoHora(TagName::of(tag)); }

    // "CNPJ" as text, or "CPF" when that is empty.
    std::string rCampoCNPJCPF() const;

    // The quoted value of `atributo` ("Id" or "Id="), looked for after `tag` when the tag is in Grupo; empty when
    // there is no quote pair after the name.
    std::string rAtributo(std::string_view atributo, std::string_view tag = {}) const;

    // 1-based position of the last `sub` in `text`; 0 when there is none.
    static int PosLast(std::string_view sub, std::string_view text);

    // The first `padrao` in `texto` from offset `de` on (npos when none), as a plain search gives it; answered from
    // the index of a text holding `texto` when the pattern starts with a tag.
    std::size_t Buscar(std::string_view texto, std::string_view padrao, std::size_t de = 0) const;

    // False when the tag index of the text holding `texto` has no tag named `tag`, so that no group or field of
    // that name can be found in it; true when there may be one (or no index answers for the text).
    bool TalvezContenha(std::string_view texto, const TagName& tag) const;

    // Indexes `texto` now, for the searches inside it that follow, in place of the index of the smaller text.
    void Indexar(std::string_view texto);

    // Forget the indexes: all of them, or those of the texts overlapping `texto`; call one before such a text
    // changes or goes away.
    void LimparIndices();
    void EsquecerTexto(std::string_view texto);

private:
    std::string_view extrairDe(int nivel, std::string_view busca, const TagName& tagInicio, const TagName& tagFim);
    std::string_view espacoDeBusca(int nivel);
    MarkupIndex* indicePara(std::string_view parte) const;
    MarkupIndex::FieldTags tagsDeCampo(const TagName& tag) const;
    std::string_view rCampoBrutoBuscado(const TagName& nome) const;
    // The trimmed text between a field's tags found in Grupo; empty when it is not closed after it opens.
    std::string_view conteudoDoCampo(std::size_t tamanhoDoNome, MarkupIndex::FieldTags tags) const {
        const auto [abre, fecha] = tags;
        constexpr std::size_t npos = std::string_view::npos;
        if (fecha == npos || (abre != npos && fecha < abre)) return {};
        std::size_t inicio = 0;
        if (abre != npos) {
            inicio = abre + tamanhoDoNome + 2;
        } else { // a start tag with attributes: the content follows the last '>' before the closing tag
            const std::size_t maior = Grupo.substr(0, fecha).rfind('>');
            inicio = maior == npos ? 0 : maior + 1;
        }
        return scan::trim(Grupo.substr(inicio, fecha - inicio));
    }
    std::size_t tagDeFechamento(std::string_view texto, const TagName& tag, char fechador) const;
    std::size_t tagDeFechamento(std::string_view texto, const TagName& tag) const;
    std::size_t tagDeAbertura(std::string_view texto, const TagName& tag) const;
    std::string_view depoisDoFechamento(std::string_view texto, const TagName& tag) const;

    // Two texts at a time: the document, and the copy of its item region when one is read.
    mutable std::array<MarkupIndex, 2> indices_;
    // The group whose fields were last read. A second read from the same group has its index tabulate the group's
    // tags, so that the rest of its fields are looked up rather than searched.
    mutable std::string_view ultimoGrupoLido_;
    mutable const MarkupIndex* indiceTabelado_ = nullptr; // the index that made the last table
};

} // namespace gondar::nfe
