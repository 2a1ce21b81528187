// JSON of the groups after the items: totals, transport, billing, payment, additional information and protocol.
#include "cli/NfeJsonGroups.h"
#include "cli/NfeJsonReform.h"

namespace gondar::cli {

namespace {

// Each amount goes through money() and is written whether or not the document had it. The result
// is a JSON number, so 18 comes out as 18.0 and not as text.
Json icmsTotToJson(const nfe::TICMSTot& tot) {
    return {
        {"vBC", money(tot.vBC)},
        {"vICMS", money(tot.vICMS)},
        {"vICMSDeson", money(tot.vICMSDeson)},
        {"vFCPUFDest", money(tot.vFCPUFDest)},
        {"vICMSUFDest", money(tot.vICMSUFDest)},
        {"vICMSUFRemet", money(tot.vICMSUFRemet)},
        {"vFCP", money(tot.vFCP)},
        {"vBCST", money(tot.vBCST)},
        {"vST", money(tot.vST)},
        {"vFCPST", money(tot.vFCPST)},
        {"vFCPSTRet", money(tot.vFCPSTRet)},
        {"vProd", money(tot.vProd)},
        {"vFrete", money(tot.vFrete)},
        {"vSeg", money(tot.vSeg)},
        {"vDesc", money(tot.vDesc)},
        {"vII", money(tot.vII)},
        {"vIPI", money(tot.vIPI)},
        {"vIPIDevol", money(tot.vIPIDevol)},
        {"vPIS", money(tot.vPIS)},
        {"vCOFINS", money(tot.vCOFINS)},
        {"vOutro", money(tot.vOutro)},
        {"vNF", money(tot.vNF)},
        {"vTotTrib", money(tot.vTotTrib)},
    };
}

// dCompet is the one date among the amounts and comes out as null when the model holds 0; cRegTrib
// is an enumeration and comes out as its layout code.
Json issqnTotToJson(const nfe::TISSQNtot& tot) {
    return {
        {"vServ", money(tot.vServ)},         {"vBC", money(tot.vBC)},         {"vISS", money(tot.vISS)},
        {"vPIS", money(tot.vPIS)},           {"vCOFINS", money(tot.vCOFINS)}, {"dCompet", dateTime(tot.dCompet)},
        {"vDeducao", money(tot.vDeducao)},   {"vOutro", money(tot.vOutro)},   {"vDescIncond", money(tot.vDescIncond)},
        {"vDescCond", money(tot.vDescCond)}, {"vISSRet", money(tot.vISSRet)}, {"cRegTrib", code(tot.cRegTrib)},
    };
}

Json retTribToJson(const nfe::TretTrib& ret) {
    return {{"vRetPIS", money(ret.vRetPIS)},   {"vRetCOFINS", money(ret.vRetCOFINS)},
            {"vRetCSLL", money(ret.vRetCSLL)}, {"vBCIRRF", money(ret.vBCIRRF)},
            {"vIRRF", money(ret.vIRRF)},       {"vBCRetPrev", money(ret.vBCRetPrev)},
            {"vRetPrev", money(ret.vRetPrev)}};
}

// CNPJCPF is a single key for either number, so a reader has to tell them apart by the value.
Json transportaToJson(const nfe::TTransporta& transporta) {
    return {{"CNPJCPF", transporta.CNPJCPF}, {"xNome", transporta.xNome}, {"IE", transporta.IE},
            {"xEnder", transporta.xEnder},   {"xMun", transporta.xMun},   {"UF", transporta.UF}};
}

// pICMSRet is a rate, yet it passes through money() because that function only turns a Currency
// into a number; CFOP and cMunFG are identifiers and are copied as the model has them.
Json retTranspToJson(const nfe::TretTransp& ret) {
    return {{"vServ", money(ret.vServ)},
            {"vBCRet", money(ret.vBCRet)},
            {"pICMSRet", money(ret.pICMSRet)},
            {"vICMSRet", money(ret.vICMSRet)},
            {"CFOP", ret.CFOP},
            {"cMunFG", ret.cMunFG}};
}

// Same three keys as a reboque, but the model has a separate type for each, hence two functions.
Json veicTranspToJson(const nfe::TveicTransp& veic) {
    return {{"placa", veic.placa}, {"UF", veic.UF}, {"RNTC", veic.RNTC}};
}

Json fatToJson(const nfe::TFat& fat) {
    return {{"nFat", fat.nFat}, {"vOrig", money(fat.vOrig)}, {"vDesc", money(fat.vDesc)}, {"vLiq", money(fat.vLiq)}};
}

} // namespace

// Builds the three fixed groups first and then adds what only some documents have. vNFTot, when
// set, is appended as the last key.
Json toJson(const nfe::TTotal& total) {
    Json json = {{"ICMSTot", icmsTotToJson(total.ICMSTot)},
                 {"ISSQNtot", issqnTotToJson(total.ISSQNtot)},
                 {"retTrib", retTribToJson(total.retTrib)}};
    // ISTot and IBSCBSTot go through addGroup instead of the list above, since a key in that list
    // is written for every document.
    addGroup(json, {}, "ISTot", total.ISTot);
    addGroup(json, {}, "IBSCBSTot", total.IBSCBSTot);
    // Tests presence and not the amount: a vNFTot that is set to 0 is written as 0.0, while an
    // unset one gives no key. The value may be read only after this test, as an empty optional has
    // none.
    if (total.vNFTot) json["vNFTot"] = money(*total.vNFTot);
    return json;
}

// transporta, retTransp and veicTransp are objects in every document, even one without freight,
// while reboque and vol become empty arrays when there are none. A reader must look at the values
// or at modFrete, not at whether a key exists.
Json toJson(const nfe::TTransp& transp) {
    return {{"modFrete", code(transp.modFrete)},
            {"transporta", transportaToJson(transp.transporta)},
            {"retTransp", retTranspToJson(transp.retTransp)},
            {"veicTransp", veicTranspToJson(transp.veicTransp)},
            {"reboque", listOf(transp.reboque)},
            {"vol", listOf(transp.vol)},
            {"vagao", transp.vagao},
            {"balsa", transp.balsa}};
}

Json toJson(const nfe::TreboqueCollectionItem& reboque) {
    return {{"placa", reboque.placa}, {"UF", reboque.UF}, {"RNTC", reboque.RNTC}};
}

// Nests one level further: each volume carries its own lacres array. The weights are Currency
// values and go through money(), while qVol is written in the model's own type.
Json toJson(const nfe::TVolCollectionItem& vol) {
    return {{"qVol", vol.qVol},
            {"esp", vol.esp},
            {"marca", vol.marca},
            {"nVol", vol.nVol},
            {"pesoL", money(vol.pesoL)},
            {"pesoB", money(vol.pesoB)},
            {"lacres", listOf(vol.lacres)}};
}

// The double braces matter with a single pair: nlohmann::json makes an object of a list of pairs,
// but one pair without the outer braces would become a two-element array.
Json toJson(const nfe::TLacresCollectionItem& lacres) {
    return {{"nLacre", lacres.nLacre}};
}

// dup is an array even for a single instalment and [] when the invoice has none; fat is written in
// either case.
Json toJson(const nfe::TCobr& cobr) {
    return {{"fat", fatToJson(cobr.fat)}, {"dup", listOf(cobr.dup)}};
}

// A dVenc of 0 counts as not set and gives null, so readers must not rely on finding text there.
Json toJson(const nfe::TDupCollectionItem& dup) {
    return {{"nDup", dup.nDup}, {"dVenc", dateTime(dup.dVenc)}, {"vDup", money(dup.vDup)}};
}

// The payment collection has a field of its own beside its items, so it becomes an object: the
// items under detPag and vTroco next to them. A bare array, as listOf gives, would have no place
// for vTroco.
Json toJson(const nfe::TpagCollection& pag) {
    return {{"detPag", list(pag, [](const nfe::TpagCollectionItem& item) { return toJson(item); })},
            {"vTroco", money(pag.vTroco)}};
}

// tpIntegra, CNPJ, tBand and cAut come from the card group of the XML; the model keeps them on the item.
Json toJson(const nfe::TpagCollectionItem& detPag) {
    // The same eight keys come out for each payment, whatever its means, so finding tBand or cAut
    // does not show that a card was used.
    return {{"indPag", code(detPag.indPag)},
            {"tPag", code(detPag.tPag)},
            {"xPag", detPag.xPag},
            {"vPag", money(detPag.vPag)},
            {"tpIntegra", code(detPag.tpIntegra)},
            {"CNPJ", detPag.CNPJ},
            {"tBand", code(detPag.tBand)},
            {"cAut", detPag.cAut}};
}

Json toJson(const nfe::TinfIntermed& infIntermed) {
    return {{"CNPJ", infIntermed.CNPJ}, {"idCadIntTran", infIntermed.idCadIntTran}};
}

// Free text is copied unchanged; escaping quotes and line breaks is left to the JSON writer when
// the value is dumped.
Json toJson(const nfe::TInfAdic& infAdic) {
    return {{"infAdFisco", infAdic.infAdFisco},
            {"infCpl", infAdic.infCpl},
            {"obsCont", listOf(infAdic.obsCont)},
            {"obsFisco", listOf(infAdic.obsFisco)},
            {"procRef", listOf(infAdic.procRef)}};
}

Json toJson(const nfe::TobsContCollectionItem& obsCont) {
    return {{"xCampo", obsCont.xCampo}, {"xTexto", obsCont.xTexto}};
}

// Same shape as obsCont but a type of its own, so listOf picks this overload from the item type of
// the collection.
Json toJson(const nfe::TobsFiscoCollectionItem& obsFisco) {
    return {{"xCampo", obsFisco.xCampo}, {"xTexto", obsFisco.xTexto}};
}

Json toJson(const nfe::TprocRefCollectionItem& procRef) {
    return {{"nProc", procRef.nProc}, {"indProc", code(procRef.indProc)}};
}

Json toJson(const nfe::TExporta& exporta) {
    return {{"UFSaidaPais", exporta.UFSaidaPais},
            {"xLocExporta", exporta.xLocExporta},
            {"xLocDespacho", exporta.xLocDespacho},
            {"UFEmbarq", exporta.UFEmbarq},
            {"xLocEmbarq", exporta.xLocEmbarq}};
}

Json toJson(const nfe::TCompra& compra) {
    return {{"xNEmp", compra.xNEmp}, {"xPed", compra.xPed}, {"xCont", compra.xCont}};
}

// forDia and deduc are arrays of their own item types. The three qTot fields are written in the
// model's type, whereas the v amounts here and the qtde of each day go through money().
Json toJson(const nfe::TCana& cana) {
    return {{"safra", cana.safra},           {"ref", cana.ref},          {"forDia", listOf(cana.forDia)},
            {"qTotMes", cana.qTotMes},       {"qTotAnt", cana.qTotAnt},  {"qTotGer", cana.qTotGer},
            {"deduc", listOf(cana.deduc)},   {"vFor", money(cana.vFor)}, {"vTotDed", money(cana.vTotDed)},
            {"vLiqFor", money(cana.vLiqFor)}};
}

Json toJson(const nfe::TForDiaCollectionItem& forDia) {
    return {{"dia", forDia.dia}, {"qtde", money(forDia.qtde)}};
}

Json toJson(const nfe::TDeducCollectionItem& deduc) {
    return {{"xDed", deduc.xDed}, {"vDed", money(deduc.vDed)}};
}

Json toJson(const nfe::TSignature& signature) {
    return {{"URI", signature.URI},
            {"DigestValue", signature.DigestValue},
            {"SignatureValue", signature.SignatureValue},
            {"X509Certificate", signature.X509Certificate}};
}

// A document with no authorisation protocol still gets this object, with dhRecbto as null when the
// model holds 0. Only tpAmb is an enumeration here; cStat is written directly and not through
// code().
Json toJson(const nfe::TProcNFe& procNFe) {
    return {{"tpAmb", code(procNFe.tpAmb)}, {"verAplic", procNFe.verAplic},
            {"chNFe", procNFe.chNFe},       {"dhRecbto", dateTime(procNFe.dhRecbto)},
            {"nProt", procNFe.nProt},       {"digVal", procNFe.digVal},
            {"cStat", procNFe.cStat},       {"xMotivo", procNFe.xMotivo},
            {"cMsg", procNFe.cMsg},         {"xMsg", procNFe.xMsg},
            {"versao", procNFe.versao}};
}

Json toJson(const nfe::TinfNFeSupl& infNFeSupl) {
    return {{"qrCode", infNFeSupl.qrCode}, {"urlChave", infNFeSupl.urlChave}};
}

Json toJson(const nfe::TinfRespTec& infRespTec) {
    return {{"CNPJ", infRespTec.CNPJ}, {"xContato", infRespTec.xContato}, {"email", infRespTec.email},
            {"fone", infRespTec.fone}, {"idCSRT", infRespTec.idCSRT},     {"hashCSRT", infRespTec.hashCSRT}};
}

} // namespace gondar::cli
