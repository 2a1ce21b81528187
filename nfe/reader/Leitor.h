#pragma once
// TLeitor: the scanning state of one document read. It finds groups and fields by searching for their tag text,
// narrowing level by level (slot 0 is the whole text, slot n the group last extracted at level n and the search space
// of level n + 1). Arquivo, Grupo and the slots are views: whoever sets Arquivo keeps that text alive while reading.
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"
#include "nfe/reader/MarkupIndex.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

    // Extracts occurrence `ocorrencia` (from 1) of the group `tagInicio` ... `tagFim` (default: the same name) out of
    // slot `nivel` - 1 and stores it in slot `nivel` and in Grupo. The group runs from its start tag (which may carry
    // attributes) through the first closing tag of its name; empty when there is none (the slot then keeps its text).
    // Throws std::out_of_range for a level outside 1 .. 10.
    std::string_view rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim = {}, int ocorrencia = 1);

    // Occurrences 1, 2, 3, ... of a repeating group: each call to Proxima gives what rExtrai with the next occurrence
    // gives, but resumes where the previous one stopped instead of skipping from the start again. Slot nivel - 1 must
    // not change between calls.
    class Ocorrencias {
    public:
        Ocorrencias(TLeitor& leitor, int nivel, std::string_view tagInicio, std::string_view tagFim = {});
        std::string_view Proxima();

    private:
        TLeitor& leitor_;
        int nivel_;
        std::string_view tagInicio_;
        std::string_view tagFim_;
        std::string_view restante_;
        bool primeira_ = true;
    };

    // Fields of Grupo, found by "<TAG>" ... "</TAG>" in either letter case. Each conversion is the one of its type.
    std::string_view rCampoBruto(std::string_view tag) const; // as found, trimmed
    std::string rCampoTexto(std::string_view tag) const;      // references resolved, trimmed (Windows-1252)
    std::int32_t rCampoInteiro(std::string_view tag) const;
    double rCampoDecimal(std::string_view tag) const;
    Currency rCampoCurrency(std::string_view tag) const;
    TDateTime rCampoData(std::string_view tag) const;
    TDateTime rCampoDataHora(std::string_view tag) const;
    TDateTime rCampoHora(std::string_view tag) const;

    // "CNPJ" as text, or "CPF" when that is empty.
    std::string rCampoCNPJCPF() const;

    // The quoted value of `atributo` ("Id" or "Id="), looked for after `tag` when the tag is in Grupo; empty when
    // there is no quote pair after the name.
    std::string rAtributo(std::string_view atributo, std::string_view tag = {}) const;

    // 1-based position of the last `sub` in `text`; 0 when there is none.
    static int PosLast(std::string_view sub, std::string_view text);

    // Forget the indexes: all of them, or those of the texts overlapping `texto`; call one before such a text
    // changes or goes away.
    void LimparIndices();
    void EsquecerTexto(std::string_view texto);

private:
    std::string_view extrairDe(int nivel, std::string_view busca, std::string_view tagInicio, std::string_view tagFim);
    std::string_view espacoDeBusca(int nivel);
    MarkupIndex* indicePara(std::string_view parte) const;
    std::size_t marcacao(std::string_view parte, std::string_view nome, char fechador, bool fechamento) const;
    MarkupIndex::FieldTags tagsDeCampo(std::string_view tag) const;
    std::size_t tagDeFechamento(std::string_view texto, std::string_view tag) const;
    std::size_t tagDeAbertura(std::string_view texto, std::string_view tag) const;
    std::string_view depoisDoFechamento(std::string_view texto, std::string_view tag) const;

    // Two texts at a time: the document, and the det item being read.
    mutable std::array<MarkupIndex, 2> indices_;
    // The group whose fields were last read. A second read from the same group has its index tabulate the group's
    // tags, so that the rest of its fields are looked up rather than searched.
    mutable std::string_view ultimoGrupoLido_;
};

} // namespace gondar::nfe
