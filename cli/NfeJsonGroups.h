/*
 * Declares an overload set in which the model type of the argument picks the function, so a group
 * can be converted without knowing which source file defines its conversion. The function of a
 * group calls those of its nested groups, and listOf applies the matching overload to each item of
 * a collection. The scalar conversions underneath come from JsonValues.h. Because the overloads
 * are declared here ahead of use, the source files may define them in any order and call one
 * another's.
 */
#pragma once
// One JSON function per group and list item of the document. NfeJsonHeader.cpp, NfeJsonItems.cpp and
// NfeJsonFooter.cpp define them by region of the document.
#include "cli/JsonValues.h"
#include "nfe/model/Document.h"

namespace gondar::cli {

// Identification and parties (NfeJsonHeader.cpp).
Json toJson(const nfe::TInfNFe& infNFe);
Json toJson(const nfe::TIde& ide);
Json toJson(const nfe::TNFrefCollectionItem& ref);
Json toJson(const nfe::TrefNF& refNF);
Json toJson(const nfe::TrefNFP& refNFP);
Json toJson(const nfe::TrefECF& refECF);
Json toJson(const nfe::TEmit& emit);
Json toJson(const nfe::TEndereco& ender); // enderEmit and enderDest
Json toJson(const nfe::TAvulsa& avulsa);
Json toJson(const nfe::TDest& dest);
Json toJson(const nfe::TLocal& local); // retirada and entrega
Json toJson(const nfe::TautXMLCollectionItem& autXML);

// Items (NfeJsonItems.cpp).
Json toJson(const nfe::TDetCollectionItem& det);
Json toJson(const nfe::TProd& prod);
Json toJson(const nfe::TNVECollectionItem& nve);
Json toJson(const nfe::TDICollectionItem& di);
Json toJson(const nfe::TadiCollectionItem& adi);
Json toJson(const nfe::TdetExportCollectionItem& detExport);
Json toJson(const nfe::TrastroCollectionItem& rastro);
Json toJson(const nfe::TveicProd& veicProd);
Json toJson(const nfe::TmedCollectionItem& med);
Json toJson(const nfe::TarmaCollectionItem& arma);
Json toJson(const nfe::Tcomb& comb);
Json toJson(const nfe::TImposto& imposto);
Json toJson(const nfe::TICMS& icms);
Json toJson(const nfe::TIPI& ipi);
Json toJson(const nfe::TII& ii);
Json toJson(const nfe::TPIS& pis);
Json toJson(const nfe::TPISST& pisst);
Json toJson(const nfe::TCOFINS& cofins);
Json toJson(const nfe::TCOFINSST& cofinsst);
Json toJson(const nfe::TISSQN& issqn);
Json toJson(const nfe::TICMSUFDest& icmsUFDest);

// Totals, transport, payment and the closing groups (NfeJsonFooter.cpp).
Json toJson(const nfe::TTotal& total);
Json toJson(const nfe::TTransp& transp);
Json toJson(const nfe::TreboqueCollectionItem& reboque);
Json toJson(const nfe::TVolCollectionItem& vol);
Json toJson(const nfe::TLacresCollectionItem& lacres);
Json toJson(const nfe::TCobr& cobr);
Json toJson(const nfe::TDupCollectionItem& dup);
// Takes the whole collection and not an item, since pag has vTroco beside its list; the item
// overload below serves its elements.
Json toJson(const nfe::TpagCollection& pag);
Json toJson(const nfe::TpagCollectionItem& detPag);
Json toJson(const nfe::TinfIntermed& infIntermed);
Json toJson(const nfe::TInfAdic& infAdic);
Json toJson(const nfe::TobsContCollectionItem& obsCont);
Json toJson(const nfe::TobsFiscoCollectionItem& obsFisco);
Json toJson(const nfe::TprocRefCollectionItem& procRef);
Json toJson(const nfe::TExporta& exporta);
Json toJson(const nfe::TCompra& compra);
Json toJson(const nfe::TCana& cana);
Json toJson(const nfe::TForDiaCollectionItem& forDia);
Json toJson(const nfe::TDeducCollectionItem& deduc);
Json toJson(const nfe::TSignature& signature);
Json toJson(const nfe::TProcNFe& procNFe);
Json toJson(const nfe::TinfNFeSupl& infNFeSupl);
Json toJson(const nfe::TinfRespTec& infRespTec);

// A list as an array of its items' JSON.
template <typename Item> Json listOf(const nfe::Collection<Item>& items) {
    // Ordinary lookup of toJson sees only what is declared before this point, and
    // argument-dependent lookup searches the namespace of the model types, not this one. A new
    // item type therefore needs its overload declared above this template; one declared further
    // down would not be found.
    return list(items, [](const Item& item) { return toJson(item); });
}

} // namespace gondar::cli
