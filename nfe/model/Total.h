/*
 * Plain value structs that gather the totals under TTotal. Three groups sit in it by value and so
 * exist in every total, while the reform groups are optional and can be absent. Equality is
 * defaulted at each level, so comparing two totals descends into the groups, and a field added
 * later joins the comparison by itself.
 */
#pragma once
// total: the invoice totals, carried as read or as set; nothing recomputes them from the items.
#include "nfe/model/ReformGroups.h"
#include "nfe/model/Types.h"

#include <optional>

namespace gondar::nfe {

// The members share one type, so swapping two still compiles but changes a positional initialiser:
// {a, b} fills vBC, then vICMS.
struct TICMSTot {
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
    bool operator==(const TICMSTot&) const = default;
};

struct TISSQNtot {
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    TDateTime dCompet = 0;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TRegTribISSQN cRegTrib = enumFirstEntry<TRegTribISSQN>();
    bool operator==(const TISSQNtot&) const = default;
};

struct TretTrib {
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
    bool operator==(const TretTrib&) const = default;
};

struct TTotal {
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    std::optional<TISTot> ISTot;
    std::optional<TIBSCBSTot> IBSCBSTot;
    // Empty and a present zero compare unequal.
    std::optional<Currency> vNFTot; // the total with the taxes charged on top (IBS, CBS, IS)
    bool operator==(const TTotal&) const = default;
};

} // namespace gondar::nfe
