#pragma once
// det: one invoice item. The item number is prod.nItem.
#include "nfe/model/Imposto.h"
#include "nfe/model/Prod.h"

#include <optional>

namespace gondar::nfe {

struct TDetCollectionItem {
    TProd prod;
    TImposto imposto;
    Currency pDevol;    // impostoDevol/pDevol
    Currency vIPIDevol; // impostoDevol/IPI/vIPIDevol
    std::string infAdProd;
    std::optional<Currency> vItem; // the item's share of the invoice total (reform)
    std::optional<TDFeReferenciado> DFeReferenciado;
    bool operator==(const TDetCollectionItem&) const = default;
};
using TDetCollection = Collection<TDetCollectionItem>;

} // namespace gondar::nfe
