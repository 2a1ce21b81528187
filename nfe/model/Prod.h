/*
 * Data types for the product part of an item, built from the bottom up: small entry structs go
 * into collections, and TProd at the end holds those collections beside its own fields. Repeatable
 * groups are collections and may be empty, whereas the vehicle and fuel groups are single members
 * that exist for every product. No field says which special group applies, so that must be read
 * from the contents. Values are stored as given, with no calculation or validation, and equality
 * covers every field down through the nested groups.
 */
#pragma once
// det/prod: the product of one invoice item, with its import, export, traceability and special-product groups.
#include "nfe/model/Types.h"

namespace gondar::nfe {

// A struct around a single string, so that these codes sit in a Collection of entries like the
// other lists.
struct TNVECollectionItem {
    std::string NVE;
    bool operator==(const TNVECollectionItem&) const = default;
};
using TNVECollection = Collection<TNVECollectionItem>;

struct TadiCollectionItem {
    int nAdicao = 0;
    int nSeqAdic = 0;
    std::string cFabricante;
    Currency vDescDI;
    std::string nDraw;
    bool operator==(const TadiCollectionItem&) const = default;
};
using TadiCollection = Collection<TadiCollectionItem>;

struct TDICollectionItem {
    std::string nDI;
    TDateTime dDI = 0;
    std::string xLocDesemb;
    std::string UFDesemb;
    TDateTime dDesemb = 0;
    TTipoViaTransp tpViaTransp = enumFirstEntry<TTipoViaTransp>();
    Currency vAFRMM;
    TTipoIntermedio tpIntermedio = enumFirstEntry<TTipoIntermedio>();
    std::string CNPJ;
    std::string UFTerceiro;
    std::string cExportador;
    // Nested list belonging to this entry alone; it takes part in the entry's equality, so two
    // declarations with the same header but different additions are unequal.
    TadiCollection adi;
    bool operator==(const TDICollectionItem&) const = default;
};
using TDICollection = Collection<TDICollectionItem>;

// nRE, chNFe and qExport come from the exportInd group of the XML.
struct TdetExportCollectionItem {
    // Sits outside the exportInd group, so an entry may carry this field with the other three left
    // at their defaults.
    std::string nDraw;
    std::string nRE;
    std::string chNFe;
    Currency qExport;
    bool operator==(const TdetExportCollectionItem&) const = default;
};
using TdetExportCollection = Collection<TdetExportCollectionItem>;

struct TrastroCollectionItem {
    std::string nLote;
    Currency qLote;
    // Zero is the starting value of both dates, so it cannot be told from a date that was never
    // filled in.
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    std::string cAgreg;
    bool operator==(const TrastroCollectionItem&) const = default;
};
using TrastroCollection = Collection<TrastroCollectionItem>;

// Weights, power and similar measures are text, so equality is by characters: "1500.0" and
// "1500.0000" count as different vehicles.
struct TveicProd {
    TTipoOperacao tpOp = enumFirstEntry<TTipoOperacao>();
    std::string chassi;
    std::string cCor;
    std::string xCor;
    std::string pot;
    std::string cilin;
    std::string pesoL;
    std::string pesoB;
    std::string nSerie;
    std::string tpComb;
    std::string nMotor;
    std::string CMT;
    std::string dist;
    int anoMod = 0;
    int anoFab = 0;
    std::string tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    std::string VIN;
    TCondicaoVeiculo condVeic = enumFirstEntry<TCondicaoVeiculo>();
    std::string cMod;
    std::string cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
    bool operator==(const TveicProd&) const = default;
};

// Repeats the batch fields of TrastroCollectionItem but is not linked to it; a batch changed in
// one list stays as it was in the other.
struct TmedCollectionItem {
    std::string cProdANVISA;
    std::string xMotivoIsencao;
    std::string nLote;
    Currency qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    Currency vPMC;
    bool operator==(const TmedCollectionItem&) const = default;
};
using TmedCollection = Collection<TmedCollectionItem>;

struct TarmaCollectionItem {
    TTipoArma tpArma = enumFirstEntry<TTipoArma>();
    std::string nSerie;
    std::string nCano;
    std::string descr;
    bool operator==(const TarmaCollectionItem&) const = default;
};
using TarmaCollection = Collection<TarmaCollectionItem>;

// The amount is stored beside its factors, not recalculated: raising qBCProd from 100 to 200
// leaves vCIDE at its old value.
struct TCIDE {
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
    bool operator==(const TCIDE&) const = default;
};

// Keeps the two readings, not their difference: with 1000 and 1050, the 50 in between is left to
// the caller to work out.
struct Tencerrante {
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
    bool operator==(const Tencerrante&) const = default;
};

// The three groups below belong to the layout 3 fuel group; kept, not used.
struct TICMSComb {
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
    bool operator==(const TICMSComb&) const = default;
};

struct TICMSInter {
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
    bool operator==(const TICMSInter&) const = default;
};

struct TICMSCons {
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    std::string UFcons;
    bool operator==(const TICMSCons&) const = default;
};

struct Tcomb {
    int cProdANP = 0;
    std::string descANP;
    Currency pMixGN;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    std::string CODIF;
    Currency qTemp;
    std::string UFCons;
    TCIDE CIDE;
    Tencerrante encerrante;
    // Though unused, these three still count in the equality of Tcomb: a value left in one of them
    // makes two fuel groups differ.
    TICMSComb ICMSComb;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    bool operator==(const Tcomb&) const = default;
};

struct TProd {
    std::string cProd;
    // A stored number, not the position in a list: moving or removing items does not renumber it.
    int nItem = 0; // the nItem attribute of det
    std::string cEAN;
    std::string cBarra;
    std::string xProd;
    std::string NCM;
    TNVECollection NVE;
    std::string CEST;
    // Names its starting value instead of taking enumFirstEntry, so reordering the enumeration
    // does not change the default.
    TIndEscala indEscala = TIndEscala::ieNenhum;
    std::string CNPJFab;
    std::string cBenef;
    std::string tpCredPresIBSZFM; // reform: IBS sub-ledger in the Manaus free-trade zone, empty when absent
    std::string EXTIPI;
    std::string CFOP;
    std::string uCom;
    Currency qCom;
    // Unit prices are double, unlike the Currency totals, and equality on them is exact: a price
    // computed as 0.1 + 0.2 does not equal a stored 0.3.
    double vUnCom = 0;
    Currency vProd;
    std::string cEANTrib;
    std::string cBarraTrib;
    std::string uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    // Starts as counted in the invoice total, so an item to be left out must be set explicitly.
    TIndicadorTotal indTot = TIndicadorTotal::itSomaTotalNFe;
    // Being text, it keeps absent (empty) distinct from a stored 0, which an int starting at 0
    // could not.
    std::string indBemMovelUsado; // reform: 1 for a used movable good, empty when absent
    TDICollection DI;
    TdetExportCollection detExport;
    std::string xPed;
    std::string nItemPed;
    std::string nFCI;
    TrastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    Tcomb comb;
    std::string nRECOPI;
    bool operator==(const TProd&) const = default;
};

} // namespace gondar::nfe
