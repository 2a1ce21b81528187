// JSON of the invoice items: product, its special groups and its taxes.
#include "cli/NfeJsonGroups.h"
#include "cli/NfeJsonReform.h"

namespace gondar::cli {

namespace {

// The three numbers are copied side by side; vCIDE is not worked out from qBCProd and vAliqProd,
// so a mismatch in the document stays visible.
Json cideToJson(const nfe::TCIDE& cide) {
    return {{"qBCProd", money(cide.qBCProd)}, {"vAliqProd", money(cide.vAliqProd)}, {"vCIDE", money(cide.vCIDE)}};
}

// nBico, nBomba and nTanque are written in the model's type, the two readings vEncIni and vEncFin
// through money().
Json encerranteToJson(const nfe::Tencerrante& encerrante) {
    return {{"nBico", encerrante.nBico},
            {"nBomba", encerrante.nBomba},
            {"nTanque", encerrante.nTanque},
            {"vEncIni", money(encerrante.vEncIni)},
            {"vEncFin", money(encerrante.vEncFin)}};
}

// The three layout-3 groups kept in the fuel group.
Json icmsCombToJson(const nfe::TICMSComb& icms) {
    // These amounts belong to comb. The item's ICMS object is built separately under imposto and
    // also has a vICMS and a vICMSST, so the parent key matters.
    return {{"vBCICMS", money(icms.vBCICMS)},
            {"vICMS", money(icms.vICMS)},
            {"vBCICMSST", money(icms.vBCICMSST)},
            {"vICMSST", money(icms.vICMSST)}};
}

// vICMSSTDest is also a key of the ICMS object under imposto; the two come from different model
// fields.
Json icmsInterToJson(const nfe::TICMSInter& icms) {
    return {{"vBCICMSSTDest", money(icms.vBCICMSSTDest)}, {"vICMSSTDest", money(icms.vICMSSTDest)}};
}

// The key is UFcons with a small c here, while comb itself has UFCons. JSON keys are
// case-sensitive, so making the spellings alike would break readers of one of them.
Json icmsConsToJson(const nfe::TICMSCons& icms) {
    return {{"vBCICMSSTCons", money(icms.vBCICMSSTCons)},
            {"vICMSSTCons", money(icms.vICMSSTCons)},
            {"UFcons", icms.UFcons}};
}

} // namespace

// Joins the product and the taxes of one item. pDevol and vIPIDevol stand on the item itself,
// outside imposto, and the item number is not here but in prod as nItem.
Json toJson(const nfe::TDetCollectionItem& det) {
    Json json = {{"prod", toJson(det.prod)},
                 {"imposto", toJson(det.imposto)},
                 {"pDevol", money(det.pDevol)},
                 {"vIPIDevol", money(det.vIPIDevol)},
                 {"infAdProd", det.infAdProd}};
    // An item total that is set to 0 is still written; only an unset one leaves the key out.
    if (det.vItem) json["vItem"] = money(*det.vItem);
    // Kept out of the list above, whose keys are written for every item.
    addGroup(json, {}, "DFeReferenciado", det.DFeReferenciado);
    return json;
}

// veicProd and comb are written for every product, so their presence does not show that the item
// is a vehicle or a fuel. The lists, such as med and arma, come out as [] when empty. Quantities
// and totals pass through money(), while vUnCom and vUnTrib are written in the model's own type; a
// detour through money() would first turn them into Currency.
Json toJson(const nfe::TProd& prod) {
    Json json = {
        {"cProd", prod.cProd},
        {"nItem", prod.nItem},
        {"cEAN", prod.cEAN},
        {"cBarra", prod.cBarra},
        {"xProd", prod.xProd},
        {"NCM", prod.NCM},
        {"NVE", listOf(prod.NVE)},
        {"CEST", prod.CEST},
        {"indEscala", code(prod.indEscala)},
        {"CNPJFab", prod.CNPJFab},
        {"cBenef", prod.cBenef},
        {"EXTIPI", prod.EXTIPI},
        {"CFOP", prod.CFOP},
        {"uCom", prod.uCom},
        {"qCom", money(prod.qCom)},
        {"vUnCom", prod.vUnCom},
        {"vProd", money(prod.vProd)},
        {"cEANTrib", prod.cEANTrib},
        {"cBarraTrib", prod.cBarraTrib},
        {"uTrib", prod.uTrib},
        {"qTrib", money(prod.qTrib)},
        {"vUnTrib", prod.vUnTrib},
        {"vFrete", money(prod.vFrete)},
        {"vSeg", money(prod.vSeg)},
        {"vDesc", money(prod.vDesc)},
        {"vOutro", money(prod.vOutro)},
        {"indTot", code(prod.indTot)},
        {"DI", listOf(prod.DI)},
        {"detExport", listOf(prod.detExport)},
        {"xPed", prod.xPed},
        {"nItemPed", prod.nItemPed},
        {"nFCI", prod.nFCI},
        {"rastro", listOf(prod.rastro)},
        {"veicProd", toJson(prod.veicProd)},
        {"med", listOf(prod.med)},
        {"arma", listOf(prod.arma)},
        {"comb", toJson(prod.comb)},
        {"nRECOPI", prod.nRECOPI},
    };
    // Added only when filled, so a product without it has no such key at all, where an empty field
    // of the list above would still show its key.
    if (!prod.tpCredPresIBSZFM.empty()) addAfter(json, "cBenef", "tpCredPresIBSZFM", prod.tpCredPresIBSZFM);
    // Same rule with indTot as the anchor. Both anchors are keys of the list above, so these two
    // lines must run after json is built.
    if (!prod.indBemMovelUsado.empty()) addAfter(json, "indTot", "indBemMovelUsado", prod.indBemMovelUsado);
    return json;
}

// The name serves for the list in prod and again in each entry, so a reader has to go through both
// levels: an array under NVE whose objects each hold an NVE.
Json toJson(const nfe::TNVECollectionItem& nve) {
    return {{"NVE", nve.NVE}};
}

// One import declaration with its additions nested under adi. dDI and dDesemb are separate dates,
// and each is null when its own model value is 0.
Json toJson(const nfe::TDICollectionItem& di) {
    return {{"nDI", di.nDI},
            {"dDI", dateTime(di.dDI)},
            {"xLocDesemb", di.xLocDesemb},
            {"UFDesemb", di.UFDesemb},
            {"dDesemb", dateTime(di.dDesemb)},
            {"tpViaTransp", code(di.tpViaTransp)},
            {"vAFRMM", money(di.vAFRMM)},
            {"tpIntermedio", code(di.tpIntermedio)},
            {"CNPJ", di.CNPJ},
            {"UFTerceiro", di.UFTerceiro},
            {"cExportador", di.cExportador},
            {"adi", listOf(di.adi)}};
}

// vDescDI is the only amount and the only field converted; the numbers and codes beside it are
// copied directly.
Json toJson(const nfe::TadiCollectionItem& adi) {
    return {{"nAdicao", adi.nAdicao},
            {"nSeqAdic", adi.nSeqAdic},
            {"cFabricante", adi.cFabricante},
            {"vDescDI", money(adi.vDescDI)},
            {"nDraw", adi.nDraw}};
}

// nDraw is also a key of the import additions, and chNFe also one of procNFe; here both come from
// the export entry.
Json toJson(const nfe::TdetExportCollectionItem& detExport) {
    return {{"nDraw", detExport.nDraw},
            {"nRE", detExport.nRE},
            {"chNFe", detExport.chNFe},
            {"qExport", money(detExport.qExport)}};
}

// dFab and dVal use the same conversion as the timestamps of the document and give null when the
// model holds 0.
Json toJson(const nfe::TrastroCollectionItem& rastro) {
    return {{"nLote", rastro.nLote},
            {"qLote", money(rastro.qLote)},
            {"dFab", dateTime(rastro.dFab)},
            {"dVal", dateTime(rastro.dVal)},
            {"cAgreg", rastro.cAgreg}};
}

// Only tpOp and condVeic go through code(). The other type fields, such as tpComb and tpVeic, are
// copied directly, as are pesoL and pesoB, which in a transport volume are Currency values and
// pass through money().
Json toJson(const nfe::TveicProd& veic) {
    return {
        {"tpOp", code(veic.tpOp)}, {"chassi", veic.chassi},
        {"cCor", veic.cCor},       {"xCor", veic.xCor},
        {"pot", veic.pot},         {"cilin", veic.cilin},
        {"pesoL", veic.pesoL},     {"pesoB", veic.pesoB},
        {"nSerie", veic.nSerie},   {"tpComb", veic.tpComb},
        {"nMotor", veic.nMotor},   {"CMT", veic.CMT},
        {"dist", veic.dist},       {"anoMod", veic.anoMod},
        {"anoFab", veic.anoFab},   {"tpPint", veic.tpPint},
        {"tpVeic", veic.tpVeic},   {"espVeic", veic.espVeic},
        {"VIN", veic.VIN},         {"condVeic", code(veic.condVeic)},
        {"cMod", veic.cMod},       {"cCorDENATRAN", veic.cCorDENATRAN},
        {"lota", veic.lota},       {"tpRest", veic.tpRest},
    };
}

// nLote, qLote, dFab and dVal are also fields of rastro. The model holds both sets, and nothing
// here fills one from the other when only one has values.
Json toJson(const nfe::TmedCollectionItem& med) {
    return {{"cProdANVISA", med.cProdANVISA}, {"xMotivoIsencao", med.xMotivoIsencao}, {"nLote", med.nLote},
            {"qLote", money(med.qLote)},      {"dFab", dateTime(med.dFab)},           {"dVal", dateTime(med.dVal)},
            {"vPMC", money(med.vPMC)}};
}

Json toJson(const nfe::TarmaCollectionItem& arma) {
    return {{"tpArma", code(arma.tpArma)}, {"nSerie", arma.nSerie}, {"nCano", arma.nCano}, {"descr", arma.descr}};
}

// The five nested groups are written for each product, filled or not. The p fields are rates and
// keep the scale of the model: a stored 2.5 comes out as 2.5 and is not divided by 100.
Json toJson(const nfe::Tcomb& comb) {
    return {
        {"cProdANP", comb.cProdANP},
        {"descANP", comb.descANP},
        {"pMixGN", money(comb.pMixGN)},
        {"pGLP", money(comb.pGLP)},
        {"pGNn", money(comb.pGNn)},
        {"pGNi", money(comb.pGNi)},
        {"vPart", money(comb.vPart)},
        {"CODIF", comb.CODIF},
        {"qTemp", money(comb.qTemp)},
        {"UFCons", comb.UFCons},
        {"CIDE", cideToJson(comb.CIDE)},
        {"encerrante", encerranteToJson(comb.encerrante)},
        {"ICMSComb", icmsCombToJson(comb.ICMSComb)},
        {"ICMSInter", icmsInterToJson(comb.ICMSInter)},
        {"ICMSCons", icmsConsToJson(comb.ICMSCons)},
    };
}

// ICMS and ISSQN are both written for every item, though an item normally falls under one of them,
// so a reader must look at their contents to know which applies.
Json toJson(const nfe::TImposto& imposto) {
    Json json = {{"vTotTrib", money(imposto.vTotTrib)}, {"ICMS", toJson(imposto.ICMS)},
                 {"IPI", toJson(imposto.IPI)},          {"II", toJson(imposto.II)},
                 {"PIS", toJson(imposto.PIS)},          {"PISST", toJson(imposto.PISST)},
                 {"COFINS", toJson(imposto.COFINS)},    {"COFINSST", toJson(imposto.COFINSST)},
                 {"ISSQN", toJson(imposto.ISSQN)},      {"ICMSUFDest", toJson(imposto.ICMSUFDest)}};
    // IS and IBSCBS are added apart from the ten entries above, which are there for every item.
    addGroup(json, {}, "IS", imposto.IS);
    addGroup(json, {}, "IBSCBS", imposto.IBSCBS);
    return json;
}

// The XML sorts ICMS into groups by tax situation, such as ICMS00 or ICMSSN102; here they share
// one flat object. Each field is therefore written whatever the situation, and CST and CSOSN both
// appear, so an amount of 0.0 can simply belong to another situation. Nothing is derived: with vBC
// 100 and pICMS 18, vICMS is what the model holds and not an 18 worked out here.
Json toJson(const nfe::TICMS& icms) {
    return {
        {"orig", code(icms.orig)},
        {"CST", code(icms.CST)},
        {"CSOSN", code(icms.CSOSN)},
        {"modBC", code(icms.modBC)},
        {"pRedBC", money(icms.pRedBC)},
        {"vBC", money(icms.vBC)},
        {"pICMS", money(icms.pICMS)},
        {"vICMS", money(icms.vICMS)},
        {"modBCST", code(icms.modBCST)},
        {"pMVAST", money(icms.pMVAST)},
        {"pRedBCST", money(icms.pRedBCST)},
        {"vBCST", money(icms.vBCST)},
        {"pICMSST", money(icms.pICMSST)},
        {"vICMSST", money(icms.vICMSST)},
        {"UFST", icms.UFST},
        {"pBCOp", money(icms.pBCOp)},
        {"vBCSTRet", money(icms.vBCSTRet)},
        {"vICMSSTRet", money(icms.vICMSSTRet)},
        {"motDesICMS", code(icms.motDesICMS)},
        {"pCredSN", money(icms.pCredSN)},
        {"vCredICMSSN", money(icms.vCredICMSSN)},
        {"vBCSTDest", money(icms.vBCSTDest)},
        {"vICMSSTDest", money(icms.vICMSSTDest)},
        {"vICMSDeson", money(icms.vICMSDeson)},
        {"vICMSOp", money(icms.vICMSOp)},
        {"pDif", money(icms.pDif)},
        {"vICMSDif", money(icms.vICMSDif)},
        {"vBCFCP", money(icms.vBCFCP)},
        {"pFCP", money(icms.pFCP)},
        {"vFCP", money(icms.vFCP)},
        {"vBCFCPST", money(icms.vBCFCPST)},
        {"pFCPST", money(icms.pFCPST)},
        {"vFCPST", money(icms.vFCPST)},
        {"vBCFCPSTRet", money(icms.vBCFCPSTRet)},
        {"pFCPSTRet", money(icms.pFCPSTRet)},
        {"vFCPSTRet", money(icms.vFCPSTRet)},
        {"pST", money(icms.pST)},
        {"pRedBCEfet", money(icms.pRedBCEfet)},
        {"vBCEfet", money(icms.vBCEfet)},
        {"pICMSEfet", money(icms.pICMSEfet)},
        {"vICMSEfet", money(icms.vICMSEfet)},
        {"vICMSSubstituto", money(icms.vICMSSubstituto)},
        {"vICMSSTDeson", money(icms.vICMSSTDeson)},
        {"motDesICMSST", code(icms.motDesICMSST)},
        {"vFCPDif", money(icms.vFCPDif)},
        {"vFCPEfet", money(icms.vFCPEfet)},
        {"pFCPDif", money(icms.pFCPDif)},
    };
}

// Covers both ways of charging: a rate over a base (vBC, pIPI) and a value per unit (qUnid,
// vUnid). Both pairs are written, and the one not used shows whatever the model holds for it.
Json toJson(const nfe::TIPI& ipi) {
    return {{"clEnq", ipi.clEnq},      {"CNPJProd", ipi.CNPJProd},  {"cSelo", ipi.cSelo},
            {"qSelo", ipi.qSelo},      {"cEnq", ipi.cEnq},          {"CST", code(ipi.CST)},
            {"vBC", money(ipi.vBC)},   {"qUnid", money(ipi.qUnid)}, {"vUnid", money(ipi.vUnid)},
            {"pIPI", money(ipi.pIPI)}, {"vIPI", money(ipi.vIPI)}};
}

// vII is the tax of this item; the vII in ICMSTot is a separate model field and is not summed from
// the items.
Json toJson(const nfe::TII& ii) {
    return {{"vBC", money(ii.vBC)}, {"vDespAdu", money(ii.vDespAdu)}, {"vII", money(ii.vII)}, {"vIOF", money(ii.vIOF)}};
}

// As with IPI, base and rate (vBC, pPIS) stand next to quantity and unit value (qBCProd,
// vAliqProd), so a reader must pick the pair that the CST calls for.
Json toJson(const nfe::TPIS& pis) {
    return {{"CST", code(pis.CST)},    {"vBC", money(pis.vBC)},         {"pPIS", money(pis.pPIS)},
            {"vPIS", money(pis.vPIS)}, {"qBCProd", money(pis.qBCProd)}, {"vAliqProd", money(pis.vAliqProd)}};
}

// Unlike PIS it has no CST, but an indSomaPISST written as its layout code. Its amount is still
// called vPIS, so only the parent key separates the two taxes.
Json toJson(const nfe::TPISST& pisst) {
    return {{"vBC", money(pisst.vBC)},         {"pPIS", money(pisst.pPIS)},
            {"qBCProd", money(pisst.qBCProd)}, {"vAliqProd", money(pisst.vAliqProd)},
            {"vPIS", money(pisst.vPIS)},       {"indSomaPISST", code(pisst.indSomaPISST)}};
}

// Mirrors PIS field by field with COFINS in the names, so a change to the shape of one normally
// belongs in the other.
Json toJson(const nfe::TCOFINS& cofins) {
    return {{"CST", code(cofins.CST)},          {"vBC", money(cofins.vBC)},
            {"pCOFINS", money(cofins.pCOFINS)}, {"vCOFINS", money(cofins.vCOFINS)},
            {"qBCProd", money(cofins.qBCProd)}, {"vAliqProd", money(cofins.vAliqProd)}};
}

// Mirrors PISST in the same way; its vCOFINS is told from the one in COFINS only by the parent
// key.
Json toJson(const nfe::TCOFINSST& cofinsst) {
    return {{"vBC", money(cofinsst.vBC)},         {"pCOFINS", money(cofinsst.pCOFINS)},
            {"qBCProd", money(cofinsst.qBCProd)}, {"vAliqProd", money(cofinsst.vAliqProd)},
            {"vCOFINS", money(cofinsst.vCOFINS)}, {"indSomaCOFINSST", code(cofinsst.indSomaCOFINSST)}};
}

// cMunFG, cMun and cPais repeat key names used by ide and the addresses, but come from fields of
// the service tax itself. cSitTrib, indISSRet, indISS and indIncentivo are enumerations and need
// code(); cListServ and cServico are copied directly.
Json toJson(const nfe::TISSQN& issqn) {
    return {
        {"vBC", money(issqn.vBC)},
        {"vAliq", money(issqn.vAliq)},
        {"vISSQN", money(issqn.vISSQN)},
        {"cMunFG", issqn.cMunFG},
        {"cListServ", issqn.cListServ},
        {"cSitTrib", code(issqn.cSitTrib)},
        {"vDeducao", money(issqn.vDeducao)},
        {"vOutro", money(issqn.vOutro)},
        {"vDescIncond", money(issqn.vDescIncond)},
        {"vDescCond", money(issqn.vDescCond)},
        {"indISSRet", code(issqn.indISSRet)},
        {"vISSRet", money(issqn.vISSRet)},
        {"indISS", code(issqn.indISS)},
        {"cServico", issqn.cServico},
        {"cMun", issqn.cMun},
        {"cPais", issqn.cPais},
        {"nProcesso", issqn.nProcesso},
        {"indIncentivo", code(issqn.indIncentivo)},
    };
}

// Four rates and five amounts, each a plain number. vFCPUFDest, vICMSUFDest and vICMSUFRemet occur
// again in ICMSTot as totals of the document, read from their own model fields and not added up
// from the items.
Json toJson(const nfe::TICMSUFDest& icmsUFDest) {
    return {{"vBCUFDest", money(icmsUFDest.vBCUFDest)},      {"vBCFCPUFDest", money(icmsUFDest.vBCFCPUFDest)},
            {"pFCPUFDest", money(icmsUFDest.pFCPUFDest)},    {"pICMSUFDest", money(icmsUFDest.pICMSUFDest)},
            {"pICMSInter", money(icmsUFDest.pICMSInter)},    {"pICMSInterPart", money(icmsUFDest.pICMSInterPart)},
            {"vFCPUFDest", money(icmsUFDest.vFCPUFDest)},    {"vICMSUFDest", money(icmsUFDest.vICMSUFDest)},
            {"vICMSUFRemet", money(icmsUFDest.vICMSUFRemet)}};
}

} // namespace gondar::cli
