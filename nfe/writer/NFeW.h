#pragma once
// TNFeW: writes one NF-e document as layout 4.00 XML through the element writer, group by group in the layout's
// order and under the layout's conditions.
#include "nfe/key/RandomSource.h"
#include "nfe/model/NFe.h"
#include "nfe/writer/Gerador.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace gondar::nfe {

enum class TpcnTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

inline constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// An optional group is written when any of its values is above zero.
inline bool algumPositivo(std::initializer_list<Currency> valores) {
    for (const Currency v : valores)
        if (v > Currency()) return true;
    return false;
}

// What the writer can be asked to do differently; the defaults are the values in force.
struct TNFeWOpcoes {
    TGeradorOpcoes Gerador;                  // the element writer's
    bool GerarTagIPIparaNaoTributado = true; // IPINT for an untaxed IPI situation
    TpcnTagAssinatura GerarTagAssinatura = TpcnTagAssinatura::taSomenteSeAssinada;
    bool CamposFatObrigatorios = true; // the fat values written even when zero
};

class TNFeW {
public:
    explicit TNFeW(TNFe& nfe, TNFeWOpcoes opcoes = {}, RandomSource& random = programRandomSource())
        : Opcoes(std::move(opcoes)), Gerador(Opcoes.Gerador), NFe(nfe), random_(random) {}
    TNFeW(const TNFeW&) = delete;
    TNFeW& operator=(const TNFeW&) = delete;

    const TNFeWOpcoes Opcoes;
    TGerador Gerador;
    TNFe& NFe;
    bool Usar_tcDe4 = true;
    std::string Versao = "4.00";
    std::string ChaveNFe;

    // Builds the XML into Gerador.ArquivoFormatoXML (emptied first); true when no alert was raised.
    bool GerarXml();

    struct Contribuicao; // PIS or COFINS

private:
    // Shorthands over the element writer.
    void campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int minimo, int maximo, int ocorrencias,
               const ValorCampo& valor, std::string_view descricao = {});
    template <typename E> void codigo(std::string_view id, std::string_view tag, int ocorrencias, E membro) {
        campo(TpcnTipoCampo::tcStr, id, tag, 1, 3, ocorrencias, std::string(enumToCode(membro)));
    }
    TpcnTipoCampo taxa() const { return Usar_tcDe4 ? TpcnTipoCampo::tcDe4 : TpcnTipoCampo::tcDe2; }
    bool layoutAnterior(double versao) const { return NFe.infNFe.versao < versao - 0.0001; }
    std::string dataHoraComFuso(TDateTime valor) const;
    std::string versaoTexto() const;

    void gerarIde();
    void gerarNFref();
    void gerarEmit();
    void gerarEndereco(const TEndereco& ender, bool destinatario);
    void gerarAvulsa();
    void gerarDest();
    void gerarLocal(const TLocal& local, std::string_view tag);
    void gerarAutXML();
    void gerarDet(TDetCollectionItem& det);
    void gerarProd(TProd& prod);
    void gerarDI(const TProd& prod);
    void gerarDetExport(const TProd& prod);
    void gerarRastro(const TProd& prod);
    void gerarProdutoEspecifico(const TProd& prod);
    void gerarVeicProd(const TveicProd& veic);
    void gerarComb(const Tcomb& comb);
    void gerarImposto(const TDetCollectionItem& det);
    void gerarICMS(const TICMS& icms);
    void gerarICMSCST(const TICMS& icms);
    void gerarICMSCSOSN(const TICMS& icms);
    void gerarICMSBase(const TICMS& icms, bool comReducao);
    void gerarICMSST(const TICMS& icms);
    void gerarFCP(const TICMS& icms);
    void gerarFCPST(const TICMS& icms);
    void gerarFCPSTRet(const TICMS& icms);
    void gerarSTRetido(const TICMS& icms);
    void gerarEfetivo(const TICMS& icms);
    void gerarDesoneracao(const TICMS& icms);
    void gerarDesoneracaoST(const TICMS& icms);
    void gerarIPI(const TIPI& ipi);
    void gerarII(const TImposto& imposto, const std::string& cfop);
    void gerarISSQN(const TISSQN& issqn);
    void gerarPIS(const TPIS& pis);
    void gerarPISST(const TPISST& pisst);
    void gerarCOFINS(const TCOFINS& cofins);
    void gerarCOFINSST(const TCOFINSST& cofinsst);
    struct ValoresContribuicao {
        Currency vBC, aliquota, valor, qBCProd, vAliquotaProd;
    };
    void gerarContribuicao(const Contribuicao& c, std::string_view cst, const ValoresContribuicao& v);
    void gerarContribuicaoST(const Contribuicao& c, std::string_view indSoma, const ValoresContribuicao& v);
    void gerarICMSUFDest(const TICMSUFDest& difal);
    // The reform's groups (NFeWReforma.cpp).
    class EscritorDeGrupo;
    template <typename G> void gerarGrupo(std::string_view tag, const std::optional<G>& grupo);
    void gerarReformaIde();
    void gerarReformaImposto(const TImposto& imposto);
    void gerarReformaItem(const TDetCollectionItem& det);
    void gerarReformaTotal();
    void gerarTotal();
    void gerarTransp();
    void gerarCobr();
    void gerarPag();
    void gerarInfIntermed();
    void gerarInfAdic();
    void gerarExporta();
    void gerarCompra();
    void gerarCana();
    void gerarInfRespTec();
    void gerarInfNFeSupl();
    void gerarSignature();
    void gerarProtNFe();

    RandomSource& random_;
};

} // namespace gondar::nfe
