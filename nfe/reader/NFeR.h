#pragma once
// TNFeR: reads the prepared text of one NF-e into its document, group by group in the layout's order. Groups absent
// from the text leave their fields at the document's defaults; a group found sets every one of its fields.
#include "nfe/model/NFe.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/Leitor.h"

#include <optional>
#include <string>
#include <string_view>

namespace gondar::nfe {

class TNFeR {
public:
    explicit TNFeR(TNFe& nfe) : nfe_(nfe) {}
    TNFeR(const TNFeR&) = delete;
    TNFeR& operator=(const TNFeR&) = delete;

    TLeitor Leitor;

    // Hands over the prepared document text (Windows-1252) and makes it Leitor.Arquivo.
    void DefinirArquivo(std::string texto);

    // Reads Leitor.Arquivo into the document; true, or throws with the message of the failure.
    bool LerDocumento();

private:
    // Field reading over Leitor.Grupo, converted to the document's types (text as UTF-8).
    std::string texto(const TagName& tag) const;
    std::string bruto(const TagName& tag) const;
    std::string cnpjCpf() const;
    int inteiro(const TagName& tag) const { return Leitor.rCampoInteiro(tag); }
    Currency valor(const TagName& tag) const { return Leitor.rCampoCurrency(tag); }
    double decimal(const TagName& tag) const { return Leitor.rCampoDecimal(tag); }
    TDateTime data(const TagName& tag) const { return Leitor.rCampoData(tag); }
    TDateTime dataHora(const TagName& tag) const { return Leitor.rCampoDataHora(tag); }
    // A code looked up in its table; without references or CDATA the text conversion would give the text as it is.
    template <typename E> E codigo(const TagName& tag) const {
        const std::string_view campo = Leitor.rCampoBruto(tag);
        if (!scan::containsEither(campo, '&', '<')) return enumFromCode<E>(campo);
        return enumFromCode<E>(documentFieldText(campo));
    }

    // Empties `lista`, then appends and reads one item per occurrence of `tag` at `nivel`.
    template <typename Lista, typename Ler> void lerLista(Lista& lista, int nivel, const TagName& tag, Ler ler) {
        lista.Clear();
        TLeitor::Ocorrencias ocorrencias(Leitor, nivel, tag);
        while (!ocorrencias.Proxima().empty())
            ler(lista.New());
    }

    bool existe(int nivel, const TagName& tag) { return !Leitor.rExtrai(nivel, tag).empty(); }
    bool layoutAnterior(double versao) const { return nfe_.infNFe.versao < versao; }

    void lerAtributosInfNFe();
    void lerIde();
    void lerNFref();
    void lerEmit();
    void lerAvulsa();
    void lerDest();
    void lerLocal(TLocal& local);
    // enderEmit and enderDest share their fields; defined where both are read.
    void lerEndereco(TEndereco& ender);
    void lerAutXML();
    void lerItens();
    void lerItem(std::string_view textoItem);
    void lerProd(TProd& prod);
    void lerDI(TProd& prod);
    void lerDetExport(TProd& prod);
    void lerRastroMedArma(TProd& prod);
    void lerVeicProd(TveicProd& veic);
    void lerComb(Tcomb& comb);
    void lerImposto(TDetCollectionItem& det);
    void lerICMS(TICMS& icms);
    void lerIPI(TIPI& ipi);
    void lerPisCofins(TImposto& imposto);
    void lerISSQN(TISSQN& issqn);
    void lerICMSUFDest(TICMSUFDest& difal);
    void lerImpostoDevol(TDetCollectionItem& det);
    // The reform's groups (NFeRReforma.cpp).
    class LeitorDeGrupo;
    template <typename G> void lerGrupo(std::optional<G>& grupo, int nivel, const TagName& tag);
    void lerReformaIde();
    void lerReformaImposto(TImposto& imposto);
    void lerReformaItem(TDetCollectionItem& det);
    void lerReformaTotal();
    void lerTotal();
    void lerTransp();
    void lerCobr();
    void lerPag();
    void lerInfIntermed();
    void lerInfAdic();
    void lerExportaCompra();
    void lerCana();
    void lerSignature();
    std::string_view protocoloDoDocumento();
    void lerProtNFe();

    TNFe& nfe_;
    std::string texto_;
};

} // namespace gondar::nfe
