#pragma once
// ide: identification of the invoice, and its references to other documents (NFref).
#include "nfe/model/ReformGroups.h"
#include "nfe/model/Types.h"

#include <optional>

namespace gondar::nfe {

struct TrefNF {
    int cUF = 0;
    std::string AAMM;
    std::string CNPJ;
    int mod = 0;
    int serie = 0;
    int nNF = 0;
    bool operator==(const TrefNF&) const = default;
};

struct TrefNFP {
    int cUF = 0;
    std::string AAMM;
    std::string CNPJCPF;
    std::string IE;
    std::string mod;
    int serie = 0;
    int nNF = 0;
    bool operator==(const TrefNFP&) const = default;
};

struct TrefECF {
    TECFModRef mod = enumFirstEntry<TECFModRef>();
    std::string nECF;
    std::string nCOO;
    bool operator==(const TrefECF&) const = default;
};

struct TNFrefCollectionItem {
    std::string refNFe;
    std::string refCTe;
    TrefNF refNF;
    TrefNFP refNFP;
    TrefECF refECF;
    bool operator==(const TNFrefCollectionItem&) const = default;
};
using TNFrefCollection = Collection<TNFrefCollectionItem>;

struct TIde {
    int cUF = 0;
    int cNF = 0; // 0 draws a new code when the key is composed; -1 and below -2 give 0, -2 keeps a zero code
    std::string natOp;
    TIndicadorPagamento indPag = TIndicadorPagamento::ipVista; // layouts before 4.00
    int mod = 55;
    int serie = 0;
    int nNF = 0;
    TDateTime dhEmi = 0;
    TDateTime dhSaiEnt = 0;
    TDateTime hSaiEnt = 0;      // layout 2.00
    TDateTime dPrevEntrega = 0; // expected delivery (reform), a date
    TTipoNFe tpNF = TTipoNFe::tnSaida;
    TDestinoOperacao idDest = enumFirstEntry<TDestinoOperacao>();
    int cMunFG = 0;
    int cMunFGIBS = 0; // municipality of the IBS/CBS taxable event, when not the recipient's (reform)
    TNFrefCollection NFref;
    TTipoImpressao tpImp = TTipoImpressao::tiRetrato;
    TTipoEmissao tpEmis = TTipoEmissao::teNormal;
    int cDV = 0;
    TTipoAmbiente tpAmb = TTipoAmbiente::taHomologacao;
    TFinalidadeNFe finNFe = enumFirstEntry<TFinalidadeNFe>();
    std::string tpNFDebito;  // kind of debit note (finNFe 6), empty when absent
    std::string tpNFCredito; // kind of credit note (finNFe 5), empty when absent
    TConsumidorFinal indFinal = enumFirstEntry<TConsumidorFinal>();
    TPresencaComprador indPres = enumFirstEntry<TPresencaComprador>();
    TindIntermed indIntermed = enumFirstEntry<TindIntermed>();
    TProcessoEmissao procEmi = enumFirstEntry<TProcessoEmissao>();
    std::string verProc = "Gondar";
    TDateTime dhCont = 0;
    std::string xJust;
    std::optional<TCompraGov> gCompraGov;
    std::optional<TPagAntecipado> gPagAntecipado;
    bool operator==(const TIde&) const = default;
};

} // namespace gondar::nfe
