#pragma once
// The groups of the consumption-tax reform (IBS, CBS and the selective tax IS): on the item (IS, IBSCBS), in the
// totals (ISTot, IBSCBSTot) and in the identification (gCompraGov, gPagAntecipado). Each group is absent unless the
// XML carries it, so a document without them stays as it was; a group lists its fields once, in the layout's order,
// in `campos`, and the reader, the writer and the JSON printer all walk that one list.
//
// campos(grupo, v) calls, member by member:
//   v(tag, Currency&, Formato)                a mandatory amount, rate or quantity
//   v(tag, std::optional<Currency>&, Formato) an optional one (present with any value, zero included)
//   v(tag, std::string&, Texto)               a code or text; empty means absent when Texto::obrigatorio is false
//   v(tag, std::vector<std::string>&, Texto)  a repeated code
//   v.grupo(tag, G&)                          a mandatory sub-group
//   v.grupo(tag, std::optional<G>&)           an optional sub-group
// with `grupo` const or not, so one list serves reading and writing.
#include "nfe/model/Currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::nfe {

// How a decimal is written: places and the longest text (separator excluded).
struct Formato {
    int casas;
    int maximo;
};
inline constexpr Formato kValor{2, 15};      // amounts, 13 integer digits and 2 decimals
inline constexpr Formato kAliquota{4, 7};    // rates and percentages, 3 integer digits and up to 4 decimals
inline constexpr Formato kQuantidade{4, 15}; // quantities, 11 integer digits and 4 decimals

struct Texto {
    int minimo;
    int maximo;
    bool obrigatorio = true;
};
inline constexpr Texto kCST{3, 3};
inline constexpr Texto kClassTrib{6, 6};
inline constexpr Texto kCompetencia{7, 7}; // YYYY-MM
inline constexpr Texto kChave{44, 44};

// gDif: deferral.
struct TDif {
    Currency pDif;
    Currency vDif;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("pDif", g.pDif, kAliquota);
        v("vDif", g.vDif, kValor);
    }
    bool operator==(const TDif&) const = default;
};

// gDevTrib: tax returned.
struct TDevTrib {
    Currency vDevTrib;
    template <typename G, typename V> static void campos(G& g, V& v) { v("vDevTrib", g.vDevTrib, kValor); }
    bool operator==(const TDevTrib&) const = default;
};

// gRed: rate reduction.
struct TRed {
    Currency pRedAliq;
    Currency pAliqEfet;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("pRedAliq", g.pRedAliq, kAliquota);
        v("pAliqEfet", g.pAliqEfet, kAliquota);
    }
    bool operator==(const TRed&) const = default;
};

// gIBSUF, gIBSMun and gCBS: a rate, its deferral, return and reduction, and the tax. They differ only in tags.
struct TIBSCBSParcela {
    Currency aliquota; // pIBSUF, pIBSMun, pCBS
    std::optional<TDif> gDif;
    std::optional<TDevTrib> gDevTrib;
    std::optional<TRed> gRed;
    Currency valor; // vIBSUF, vIBSMun, vCBS
    bool operator==(const TIBSCBSParcela&) const = default;
};

template <const char* tagAliquota, const char* tagValor> struct TParcela : TIBSCBSParcela {
    template <typename G, typename V> static void campos(G& g, V& v) {
        v(tagAliquota, g.aliquota, kAliquota);
        v.grupo("gDif", g.gDif);
        v.grupo("gDevTrib", g.gDevTrib);
        v.grupo("gRed", g.gRed);
        v(tagValor, g.valor, kValor);
    }
    bool operator==(const TParcela&) const = default;
};
inline constexpr char kpIBSUF[] = "pIBSUF";
inline constexpr char kvIBSUF[] = "vIBSUF";
inline constexpr char kpIBSMun[] = "pIBSMun";
inline constexpr char kvIBSMun[] = "vIBSMun";
inline constexpr char kpCBS[] = "pCBS";
inline constexpr char kvCBS[] = "vCBS";
using TgIBSUF = TParcela<kpIBSUF, kvIBSUF>;
using TgIBSMun = TParcela<kpIBSMun, kvIBSMun>;
using TgCBS = TParcela<kpCBS, kvCBS>;

// gTribRegular: the regular taxation that would apply.
struct TTribRegular {
    std::string CSTReg;
    std::string cClassTribReg;
    Currency pAliqEfetRegIBSUF;
    Currency vTribRegIBSUF;
    Currency pAliqEfetRegIBSMun;
    Currency vTribRegIBSMun;
    Currency pAliqEfetRegCBS;
    Currency vTribRegCBS;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("CSTReg", g.CSTReg, kCST);
        v("cClassTribReg", g.cClassTribReg, kClassTrib);
        v("pAliqEfetRegIBSUF", g.pAliqEfetRegIBSUF, kAliquota);
        v("vTribRegIBSUF", g.vTribRegIBSUF, kValor);
        v("pAliqEfetRegIBSMun", g.pAliqEfetRegIBSMun, kAliquota);
        v("vTribRegIBSMun", g.vTribRegIBSMun, kValor);
        v("pAliqEfetRegCBS", g.pAliqEfetRegCBS, kAliquota);
        v("vTribRegCBS", g.vTribRegCBS, kValor);
    }
    bool operator==(const TTribRegular&) const = default;
};

// gTribCompraGov: the taxes a government purchase would have carried.
struct TTribCompraGov {
    Currency pAliqIBSUF;
    Currency vTribIBSUF;
    Currency pAliqIBSMun;
    Currency vTribIBSMun;
    Currency pAliqCBS;
    Currency vTribCBS;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("pAliqIBSUF", g.pAliqIBSUF, kAliquota);
        v("vTribIBSUF", g.vTribIBSUF, kValor);
        v("pAliqIBSMun", g.pAliqIBSMun, kAliquota);
        v("vTribIBSMun", g.vTribIBSMun, kValor);
        v("pAliqCBS", g.pAliqCBS, kAliquota);
        v("vTribCBS", g.vTribCBS, kValor);
    }
    bool operator==(const TTribCompraGov&) const = default;
};

// gIBSCBS: the regular IBS and CBS of the item.
struct TCIBS {
    Currency vBC;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    Currency vIBS;
    TgCBS gCBS;
    std::optional<TTribRegular> gTribRegular;
    std::optional<TTribCompraGov> gTribCompraGov;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vBC", g.vBC, kValor);
        v.grupo("gIBSUF", g.gIBSUF);
        v.grupo("gIBSMun", g.gIBSMun);
        v("vIBS", g.vIBS, kValor);
        v.grupo("gCBS", g.gCBS);
        v.grupo("gTribRegular", g.gTribRegular);
        v.grupo("gTribCompraGov", g.gTribCompraGov);
    }
    bool operator==(const TCIBS&) const = default;
};

// gIBSCBSMono: single-phase taxation of fuels.
struct TMonoPadrao {
    Currency qBCMono;
    Currency adRemIBS;
    Currency adRemCBS;
    Currency vIBSMono;
    Currency vCBSMono;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("qBCMono", g.qBCMono, kQuantidade);
        v("adRemIBS", g.adRemIBS, kAliquota);
        v("adRemCBS", g.adRemCBS, kAliquota);
        v("vIBSMono", g.vIBSMono, kValor);
        v("vCBSMono", g.vCBSMono, kValor);
    }
    bool operator==(const TMonoPadrao&) const = default;
};

struct TMonoReten {
    Currency qBCMonoReten;
    Currency adRemIBSReten;
    Currency vIBSMonoReten;
    Currency adRemCBSReten;
    Currency vCBSMonoReten;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("qBCMonoReten", g.qBCMonoReten, kQuantidade);
        v("adRemIBSReten", g.adRemIBSReten, kAliquota);
        v("vIBSMonoReten", g.vIBSMonoReten, kValor);
        v("adRemCBSReten", g.adRemCBSReten, kAliquota);
        v("vCBSMonoReten", g.vCBSMonoReten, kValor);
    }
    bool operator==(const TMonoReten&) const = default;
};

struct TMonoRet {
    Currency qBCMonoRet;
    Currency adRemIBSRet;
    Currency vIBSMonoRet;
    Currency adRemCBSRet;
    Currency vCBSMonoRet;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("qBCMonoRet", g.qBCMonoRet, kQuantidade);
        v("adRemIBSRet", g.adRemIBSRet, kAliquota);
        v("vIBSMonoRet", g.vIBSMonoRet, kValor);
        v("adRemCBSRet", g.adRemCBSRet, kAliquota);
        v("vCBSMonoRet", g.vCBSMonoRet, kValor);
    }
    bool operator==(const TMonoRet&) const = default;
};

struct TMonoDif {
    Currency pDifIBS;
    Currency vIBSMonoDif;
    Currency pDifCBS;
    Currency vCBSMonoDif;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("pDifIBS", g.pDifIBS, kAliquota);
        v("vIBSMonoDif", g.vIBSMonoDif, kValor);
        v("pDifCBS", g.pDifCBS, kAliquota);
        v("vCBSMonoDif", g.vCBSMonoDif, kValor);
    }
    bool operator==(const TMonoDif&) const = default;
};

struct TMonofasia {
    std::optional<TMonoPadrao> gMonoPadrao;
    std::optional<TMonoReten> gMonoReten;
    std::optional<TMonoRet> gMonoRet;
    std::optional<TMonoDif> gMonoDif;
    Currency vTotIBSMonoItem;
    Currency vTotCBSMonoItem;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v.grupo("gMonoPadrao", g.gMonoPadrao);
        v.grupo("gMonoReten", g.gMonoReten);
        v.grupo("gMonoRet", g.gMonoRet);
        v.grupo("gMonoDif", g.gMonoDif);
        v("vTotIBSMonoItem", g.vTotIBSMonoItem, kValor);
        v("vTotCBSMonoItem", g.vTotCBSMonoItem, kValor);
    }
    bool operator==(const TMonofasia&) const = default;
};

// gTransfCred: credit transferred.
struct TTransfCred {
    Currency vIBS;
    Currency vCBS;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vIBS", g.vIBS, kValor);
        v("vCBS", g.vCBS, kValor);
    }
    bool operator==(const TTransfCred&) const = default;
};

// gAjusteCompet: adjustment of an earlier period.
struct TAjusteCompet {
    std::string competApur;
    Currency vIBS;
    Currency vCBS;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("competApur", g.competApur, kCompetencia);
        v("vIBS", g.vIBS, kValor);
        v("vCBS", g.vCBS, kValor);
    }
    bool operator==(const TAjusteCompet&) const = default;
};

// gEstornoCred: credit reversed.
struct TEstornoCred {
    Currency vIBSEstCred;
    Currency vCBSEstCred;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vIBSEstCred", g.vIBSEstCred, kValor);
        v("vCBSEstCred", g.vCBSEstCred, kValor);
    }
    bool operator==(const TEstornoCred&) const = default;
};

// gIBSCredPres, gCBSCredPres: a presumed credit, either usable or under a suspensive condition.
struct TCredPres {
    Currency pCredPres;
    std::optional<Currency> vCredPres;
    std::optional<Currency> vCredPresCondSus;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("pCredPres", g.pCredPres, kAliquota);
        v("vCredPres", g.vCredPres, kValor);
        v("vCredPresCondSus", g.vCredPresCondSus, kValor);
    }
    bool operator==(const TCredPres&) const = default;
};

// gCredPresOper: the presumed credit of the operation.
struct TCredPresOper {
    Currency vBCCredPres;
    std::string cCredPres;
    std::optional<TCredPres> gIBSCredPres;
    std::optional<TCredPres> gCBSCredPres;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vBCCredPres", g.vBCCredPres, kValor);
        v("cCredPres", g.cCredPres, Texto{2, 2});
        v.grupo("gIBSCredPres", g.gIBSCredPres);
        v.grupo("gCBSCredPres", g.gCBSCredPres);
    }
    bool operator==(const TCredPresOper&) const = default;
};

// gCredPresIBSZFM: presumed IBS credit of the Manaus free-trade zone.
struct TCredPresIBSZFM {
    std::string competApur;
    std::string tpCredPresIBSZFM;
    Currency vCredPresIBSZFM;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("competApur", g.competApur, kCompetencia);
        v("tpCredPresIBSZFM", g.tpCredPresIBSZFM, Texto{1, 1});
        v("vCredPresIBSZFM", g.vCredPresIBSZFM, kValor);
    }
    bool operator==(const TCredPresIBSZFM&) const = default;
};

// det/imposto/IBSCBS. The layout allows one of gIBSCBS, gIBSCBSMono, gTransfCred and gAjusteCompet, and one of
// gCredPresOper and gCredPresIBSZFM; the model keeps what the XML holds.
struct TIBSCBS {
    std::string CST;
    std::string cClassTrib;
    std::string indDoacao;
    std::optional<TCIBS> gIBSCBS;
    std::optional<TMonofasia> gIBSCBSMono;
    std::optional<TTransfCred> gTransfCred;
    std::optional<TAjusteCompet> gAjusteCompet;
    std::optional<TEstornoCred> gEstornoCred;
    std::optional<TCredPresOper> gCredPresOper;
    std::optional<TCredPresIBSZFM> gCredPresIBSZFM;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("CST", g.CST, kCST);
        v("cClassTrib", g.cClassTrib, kClassTrib);
        v("indDoacao", g.indDoacao, Texto{1, 1, false});
        v.grupo("gIBSCBS", g.gIBSCBS);
        v.grupo("gIBSCBSMono", g.gIBSCBSMono);
        v.grupo("gTransfCred", g.gTransfCred);
        v.grupo("gAjusteCompet", g.gAjusteCompet);
        v.grupo("gEstornoCred", g.gEstornoCred);
        v.grupo("gCredPresOper", g.gCredPresOper);
        v.grupo("gCredPresIBSZFM", g.gCredPresIBSZFM);
    }
    bool operator==(const TIBSCBS&) const = default;
};

// det/imposto/IS: the selective tax, by rate (pIS) and, for some goods, by unit (pISEspec over uTrib and qTrib).
struct TIS {
    std::string CSTIS;
    std::string cClassTribIS;
    std::optional<Currency> vBCIS;
    std::optional<Currency> pIS;
    std::optional<Currency> pISEspec;
    std::string uTrib;
    std::optional<Currency> qTrib;
    std::optional<Currency> vIS;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("CSTIS", g.CSTIS, kCST);
        v("cClassTribIS", g.cClassTribIS, kClassTrib);
        v("vBCIS", g.vBCIS, kValor);
        v("pIS", g.pIS, kAliquota);
        v("pISEspec", g.pISEspec, kAliquota);
        v("uTrib", g.uTrib, Texto{1, 6, false});
        v("qTrib", g.qTrib, kQuantidade);
        v("vIS", g.vIS, kValor);
    }
    bool operator==(const TIS&) const = default;
};

// det/DFeReferenciado: the item of another document this item refers to.
struct TDFeReferenciado {
    std::string chaveAcesso;
    std::string nItem;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("chaveAcesso", g.chaveAcesso, kChave);
        v("nItem", g.nItem, Texto{1, 3, false});
    }
    bool operator==(const TDFeReferenciado&) const = default;
};

// total/ISTot.
struct TISTot {
    Currency vIS;
    template <typename G, typename V> static void campos(G& g, V& v) { v("vIS", g.vIS, kValor); }
    bool operator==(const TISTot&) const = default;
};

// total/IBSCBSTot and its parts.
struct TIBSTotParcelaUF {
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSUF;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vDif", g.vDif, kValor);
        v("vDevTrib", g.vDevTrib, kValor);
        v("vIBSUF", g.vIBSUF, kValor);
    }
    bool operator==(const TIBSTotParcelaUF&) const = default;
};

struct TIBSTotParcelaMun {
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSMun;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vDif", g.vDif, kValor);
        v("vDevTrib", g.vDevTrib, kValor);
        v("vIBSMun", g.vIBSMun, kValor);
    }
    bool operator==(const TIBSTotParcelaMun&) const = default;
};

struct TIBSTot {
    TIBSTotParcelaUF gIBSUF;
    TIBSTotParcelaMun gIBSMun;
    Currency vIBS;
    Currency vCredPres;
    Currency vCredPresCondSus;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v.grupo("gIBSUF", g.gIBSUF);
        v.grupo("gIBSMun", g.gIBSMun);
        v("vIBS", g.vIBS, kValor);
        v("vCredPres", g.vCredPres, kValor);
        v("vCredPresCondSus", g.vCredPresCondSus, kValor);
    }
    bool operator==(const TIBSTot&) const = default;
};

struct TCBSTot {
    Currency vDif;
    Currency vDevTrib;
    Currency vCBS;
    Currency vCredPres;
    Currency vCredPresCondSus;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vDif", g.vDif, kValor);
        v("vDevTrib", g.vDevTrib, kValor);
        v("vCBS", g.vCBS, kValor);
        v("vCredPres", g.vCredPres, kValor);
        v("vCredPresCondSus", g.vCredPresCondSus, kValor);
    }
    bool operator==(const TCBSTot&) const = default;
};

struct TMonoTot {
    Currency vIBSMono;
    Currency vCBSMono;
    Currency vIBSMonoReten;
    Currency vCBSMonoReten;
    Currency vIBSMonoRet;
    Currency vCBSMonoRet;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vIBSMono", g.vIBSMono, kValor);
        v("vCBSMono", g.vCBSMono, kValor);
        v("vIBSMonoReten", g.vIBSMonoReten, kValor);
        v("vCBSMonoReten", g.vCBSMonoReten, kValor);
        v("vIBSMonoRet", g.vIBSMonoRet, kValor);
        v("vCBSMonoRet", g.vCBSMonoRet, kValor);
    }
    bool operator==(const TMonoTot&) const = default;
};

struct TIBSCBSTot {
    Currency vBCIBSCBS;
    std::optional<TIBSTot> gIBS;
    std::optional<TCBSTot> gCBS;
    std::optional<TMonoTot> gMono;
    std::optional<TEstornoCred> gEstornoCred;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("vBCIBSCBS", g.vBCIBSCBS, kValor);
        v.grupo("gIBS", g.gIBS);
        v.grupo("gCBS", g.gCBS);
        v.grupo("gMono", g.gMono);
        v.grupo("gEstornoCred", g.gEstornoCred);
    }
    bool operator==(const TIBSCBSTot&) const = default;
};

// ide/gCompraGov: a purchase by a government body.
struct TCompraGov {
    std::string tpEnteGov;
    Currency pRedutor;
    std::string tpOperGov;
    template <typename G, typename V> static void campos(G& g, V& v) {
        v("tpEnteGov", g.tpEnteGov, Texto{1, 1});
        v("pRedutor", g.pRedutor, kAliquota);
        v("tpOperGov", g.tpOperGov, Texto{1, 1});
    }
    bool operator==(const TCompraGov&) const = default;
};

// ide/gPagAntecipado: the invoices of payments made in advance.
struct TPagAntecipado {
    std::vector<std::string> refNFe;
    template <typename G, typename V> static void campos(G& g, V& v) { v("refNFe", g.refNFe, kChave); }
    bool operator==(const TPagAntecipado&) const = default;
};

} // namespace gondar::nfe
