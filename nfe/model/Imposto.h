/*
 * Plain value types that hold the tax figures of one item, from the older taxes to the reform
 * groups, with TImposto gathering one of each. Nothing here computes or checks: rates, bases and
 * amounts are stored side by side, and whoever fills them must keep them in step. The older taxes
 * are held by value, so they exist even when unused, while the two reform groups are optional and
 * can be truly absent. Comparison is memberwise throughout, so a field added to a struct joins its
 * equality without further work.
 */
#pragma once
// det/imposto: the taxes of one invoice item. Every group is always present; ICMS is one flat group whatever the
// tax situation, told apart by CST (normal regime) or CSOSN (Simples Nacional).
#include "nfe/model/ReformGroups.h"
#include "nfe/model/Types.h"

#include <optional>

namespace gondar::nfe {

// CST and CSOSN both hold a value at all times, and the struct does not record which one applies,
// so that has to be decided from outside it. Amounts are not derived: with vBC 1000 and pICMS 18,
// vICMS stays at its default until 180 is stored.
struct TICMS {
    TOrigemMercadoria orig = enumFirstEntry<TOrigemMercadoria>();
    TCSTIcms CST = enumFirstEntry<TCSTIcms>();
    TCSOSNIcms CSOSN = enumFirstEntry<TCSOSNIcms>();
    TDeterminacaoBaseIcms modBC = enumFirstEntry<TDeterminacaoBaseIcms>();
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TDeterminacaoBaseIcmsST modBCST = enumFirstEntry<TDeterminacaoBaseIcmsST>();
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    std::string UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TMotivoDesoneracaoICMS motDesICMS = enumFirstEntry<TMotivoDesoneracaoICMS>();
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    // Shares its enumeration with motDesICMS but is a separate field: this reason goes with
    // vICMSSTDeson, the other with vICMSDeson.
    TMotivoDesoneracaoICMS motDesICMSST = enumFirstEntry<TMotivoDesoneracaoICMS>();
    Currency vFCPDif;
    Currency vFCPEfet;
    Currency pFCPDif;
    bool operator==(const TICMS&) const = default;
};

struct TIPI {
    std::string clEnq;
    std::string CNPJProd;
    std::string cSelo;
    int qSelo = 0;
    // Text keeps leading zeros: "001" would become 1 in an int.
    std::string cEnq;
    TCstIpi CST = enumFirstEntry<TCstIpi>();
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
    bool operator==(const TIPI&) const = default;
};

struct TII {
    Currency vBC;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
    bool operator==(const TII&) const = default;
};

// Has room for both ways of charging, by percentage (vBC, pPIS) and by quantity (qBCProd,
// vAliqProd); vPIS is the result of either.
struct TPIS {
    TCstPis CST = enumFirstEntry<TCstPis>();
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
    bool operator==(const TPIS&) const = default;
};

struct TPISST {
    Currency vBC;
    Currency pPIS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    // An enumeration always has a value, so a default here cannot be told from the same value set
    // on purpose.
    TIndSomaPISST indSomaPISST = enumFirstEntry<TIndSomaPISST>();
    bool operator==(const TPISST&) const = default;
};

struct TCOFINS {
    TCstCofins CST = enumFirstEntry<TCstCofins>();
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    bool operator==(const TCOFINS&) const = default;
};

struct TCOFINSST {
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST = enumFirstEntry<TIndSomaCOFINSST>();
    bool operator==(const TCOFINSST&) const = default;
};

struct TISSQN {
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    // Independent of the field of the same name in TIde: setting one does not change the other.
    int cMunFG = 0;
    std::string cListServ;
    TISSQNcSitTrib cSitTrib = enumFirstEntry<TISSQNcSitTrib>(); // layout 2.00
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TindISSRet indISSRet = enumFirstEntry<TindISSRet>();
    Currency vISSRet;
    TindISS indISS = enumFirstEntry<TindISS>();
    std::string cServico;
    int cMun = 0;
    int cPais = 0;
    std::string nProcesso;
    TindIncentivo indIncentivo = enumFirstEntry<TindIncentivo>();
    bool operator==(const TISSQN&) const = default;
};

struct TICMSUFDest {
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    bool operator==(const TICMSUFDest&) const = default;
};

struct TImposto {
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    // Test for a value before dereferencing. An empty optional and one holding a default-built
    // group compare unequal, so creating the group merely to read it changes the document's
    // equality.
    std::optional<TIS> IS;         // the reform's selective tax
    std::optional<TIBSCBS> IBSCBS; // the reform's IBS and CBS
    bool operator==(const TImposto&) const = default;
};

} // namespace gondar::nfe
