// JSON of the identification and the parties of a document.
#include "cli/NfeJsonGroups.h"
#include "cli/NfeJsonReform.h"

namespace gondar::cli {

// The fields are copied as the model has them. AAMM in particular stays the short year-and-month
// value and is not turned into an ISO date.
Json toJson(const nfe::TrefNF& refNF) {
    return {{"cUF", refNF.cUF}, {"AAMM", refNF.AAMM},   {"CNPJ", refNF.CNPJ},
            {"mod", refNF.mod}, {"serie", refNF.serie}, {"nNF", refNF.nNF}};
}

// Differs from refNF by IE and by CNPJCPF, one key for either kind of number.
Json toJson(const nfe::TrefNFP& refNFP) {
    return {{"cUF", refNFP.cUF}, {"AAMM", refNFP.AAMM},   {"CNPJCPF", refNFP.CNPJCPF}, {"IE", refNFP.IE},
            {"mod", refNFP.mod}, {"serie", refNFP.serie}, {"nNF", refNFP.nNF}};
}

// Here mod is an enumeration and needs code(), unlike the mod of refNF and refNFP, which is
// written directly.
Json toJson(const nfe::TrefECF& refECF) {
    return {{"mod", code(refECF.mod)}, {"nECF", refECF.nECF}, {"nCOO", refECF.nCOO}};
}

// All five keys are written for each reference, so a reader finds the kind in use by its filled
// value and not by which key exists.
Json toJson(const nfe::TNFrefCollectionItem& ref) {
    return {{"refNFe", ref.refNFe},
            {"refCTe", ref.refCTe},
            {"refNF", toJson(ref.refNF)},
            {"refNFP", toJson(ref.refNFP)},
            {"refECF", toJson(ref.refECF)}};
}

// enderEmit and enderDest share one type.
Json toJson(const nfe::TEndereco& ender) {
    return {{"xLgr", ender.xLgr},   {"nro", ender.nro},     {"xCpl", ender.xCpl}, {"xBairro", ender.xBairro},
            {"cMun", ender.cMun},   {"xMun", ender.xMun},   {"UF", ender.UF},     {"CEP", ender.CEP},
            {"cPais", ender.cPais}, {"xPais", ender.xPais}, {"fone", ender.fone}};
}

Json toJson(const nfe::TInfNFe& infNFe) {
    return {{"Id", infNFe.Id}, {"versao", infNFe.versao}};
}

namespace {

// The reform's fields of ide, each where the model has it and only when the document carries it.
void addReform(Json& json, const nfe::TIde& ide) {
    // Tested against 0 first, so an unset date adds no key. The dates in the main list of ide
    // behave differently: there 0 gives a key with null.
    if (ide.dPrevEntrega != 0) addAfter(json, "hSaiEnt", "dPrevEntrega", dateTime(ide.dPrevEntrega));
    // The anchors hSaiEnt, cMunFG and finNFe are keys that toJson for TIde writes; renaming one
    // there means changing it here too.
    if (ide.cMunFGIBS != 0) addAfter(json, "cMunFG", "cMunFGIBS", ide.cMunFGIBS);
    // For this field and the next, an empty value marks absence. Both name finNFe as their anchor
    // and are written directly, without code().
    if (!ide.tpNFCredito.empty()) addAfter(json, "finNFe", "tpNFCredito", ide.tpNFCredito);
    if (!ide.tpNFDebito.empty()) addAfter(json, "finNFe", "tpNFDebito", ide.tpNFDebito);
    // The two groups are handed to addGroup without a test at this place, in contrast to the
    // single fields above.
    addGroup(json, {}, "gCompraGov", ide.gCompraGov);
    addGroup(json, {}, "gPagAntecipado", ide.gPagAntecipado);
}

} // namespace

// indPag appears both here and in each detPag, taken from two separate fields of the model, so the
// two can differ.
Json toJson(const nfe::TIde& ide) {
    Json json = {
        {"cUF", ide.cUF},
        {"cNF", ide.cNF},
        {"natOp", ide.natOp},
        {"indPag", code(ide.indPag)},
        {"mod", ide.mod},
        {"serie", ide.serie},
        {"nNF", ide.nNF},
        {"dhEmi", dateTime(ide.dhEmi)},
        {"dhSaiEnt", dateTime(ide.dhSaiEnt)},
        {"hSaiEnt", dateTime(ide.hSaiEnt)},
        {"tpNF", code(ide.tpNF)},
        {"idDest", code(ide.idDest)},
        {"cMunFG", ide.cMunFG},
        {"NFref", listOf(ide.NFref)},
        {"tpImp", code(ide.tpImp)},
        {"tpEmis", code(ide.tpEmis)},
        {"cDV", ide.cDV},
        {"tpAmb", code(ide.tpAmb)},
        {"finNFe", code(ide.finNFe)},
        {"indFinal", code(ide.indFinal)},
        {"indPres", code(ide.indPres)},
        {"indIntermed", code(ide.indIntermed)},
        {"procEmi", code(ide.procEmi)},
        {"verProc", ide.verProc},
        {"dhCont", dateTime(ide.dhCont)},
        {"xJust", ide.xJust},
    };
    // Has to come after the list is built, since the added fields are placed by keys that must
    // already be in json.
    addReform(json, ide);
    return json;
}

// The address is nested, so the state is found at emit.enderEmit.UF, whereas retirada and entrega
// have UF at their top level.
Json toJson(const nfe::TEmit& emit) {
    return {
        {"CNPJCPF", emit.CNPJCPF}, {"xNome", emit.xNome}, {"xFant", emit.xFant}, {"enderEmit", toJson(emit.enderEmit)},
        {"IE", emit.IE},           {"IEST", emit.IEST},   {"IM", emit.IM},       {"CNAE", emit.CNAE},
        {"CRT", code(emit.CRT)}};
}

// dEmi and dPag are null when the model holds 0; vDAR is a number in any case.
Json toJson(const nfe::TAvulsa& avulsa) {
    return {{"CNPJ", avulsa.CNPJ},       {"xOrgao", avulsa.xOrgao},       {"matr", avulsa.matr},
            {"xAgente", avulsa.xAgente}, {"fone", avulsa.fone},           {"UF", avulsa.UF},
            {"nDAR", avulsa.nDAR},       {"dEmi", dateTime(avulsa.dEmi)}, {"vDAR", money(avulsa.vDAR)},
            {"repEmi", avulsa.repEmi},   {"dPag", dateTime(avulsa.dPag)}};
}

// CNPJCPF and idEstrangeiro are both written, though a recipient is normally identified by one of
// them. enderDest has the same keys as enderEmit, as both use the TEndereco overload.
Json toJson(const nfe::TDest& dest) {
    return {{"CNPJCPF", dest.CNPJCPF},
            {"idEstrangeiro", dest.idEstrangeiro},
            {"xNome", dest.xNome},
            {"enderDest", toJson(dest.enderDest)},
            {"indIEDest", code(dest.indIEDest)},
            {"IE", dest.IE},
            {"ISUF", dest.ISUF},
            {"IM", dest.IM},
            {"email", dest.email}};
}

Json toJson(const nfe::TLocal& local) {
    return {{"CNPJCPF", local.CNPJCPF}, {"xNome", local.xNome},     {"xLgr", local.xLgr},   {"nro", local.nro},
            {"xCpl", local.xCpl},       {"xBairro", local.xBairro}, {"cMun", local.cMun},   {"xMun", local.xMun},
            {"UF", local.UF},           {"CEP", local.CEP},         {"cPais", local.cPais}, {"xPais", local.xPais},
            {"fone", local.fone},       {"email", local.email},     {"IE", local.IE}};
}

// An object with one key and not a bare string, so autXML comes out as an array of objects like
// the other lists.
Json toJson(const nfe::TautXMLCollectionItem& autXML) {
    return {{"CNPJCPF", autXML.CNPJCPF}};
}

} // namespace gondar::cli
