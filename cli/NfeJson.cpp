/*
 * Joins the per-group toJson results of one invoice into a single object, whose keys come out in
 * the order written here because ordered_json keeps insertion order.
 */
#include "cli/NfeJson.h"

#include "cli/NfeJsonGroups.h"

namespace gondar::cli {

// Every key is written for every invoice, so a group the document left out still appears, holding
// the model's unset values.
Json nfeToJson(const nfe::TNFe& nfe) {
    return {
        {"infNFe", toJson(nfe.infNFe)},
        {"ide", toJson(nfe.ide)},
        {"emit", toJson(nfe.emit)},
        {"avulsa", toJson(nfe.avulsa)},
        {"dest", toJson(nfe.dest)},
        {"retirada", toJson(nfe.retirada)},
        {"entrega", toJson(nfe.entrega)},
        {"det", listOf(nfe.det)},
        {"total", toJson(nfe.total)},
        {"transp", toJson(nfe.transp)},
        {"cobr", toJson(nfe.cobr)},
        {"pag", toJson(nfe.pag)},
        {"infIntermed", toJson(nfe.infIntermed)},
        {"infAdic", toJson(nfe.infAdic)},
        {"exporta", toJson(nfe.exporta)},
        {"compra", toJson(nfe.compra)},
        {"cana", toJson(nfe.cana)},
        {"Signature", toJson(nfe.Signature)},
        {"procNFe", toJson(nfe.procNFe)},
        {"autXML", listOf(nfe.autXML)},
        {"infNFeSupl", toJson(nfe.infNFeSupl)},
        {"infRespTec", toJson(nfe.infRespTec)},
    };
}

// Assigning a new key to an ordered_json appends it, so NomeArq lands behind infRespTec.
Json notaFiscalToJson(const nfe::NotaFiscal& nota) {
    Json document = nfeToJson(nota.NFe);
    document["NomeArq"] = nota.NomeArq;
    return document;
}

} // namespace gondar::cli
