#pragma once
// cobr (invoice and instalments) and pag (the detPag payment items, with the change vTroco on the list).
#include "nfe/model/Types.h"

namespace gondar::nfe {

struct TFat {
    std::string nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
    bool operator==(const TFat&) const = default;
};

struct TDupCollectionItem {
    std::string nDup;
    TDateTime dVenc = 0;
    Currency vDup;
    bool operator==(const TDupCollectionItem&) const = default;
};
using TDupCollection = Collection<TDupCollectionItem>;

struct TCobr {
    TFat fat;
    TDupCollection dup;
    bool operator==(const TCobr&) const = default;
};

// One detPag; tpIntegra, CNPJ, tBand and cAut come from its card group.
struct TpagCollectionItem {
    TIndicadorPagamento indPag = enumFirstEntry<TIndicadorPagamento>();
    TFormaPagamento tPag = enumFirstEntry<TFormaPagamento>();
    std::string xPag;
    Currency vPag;
    TtpIntegra tpIntegra = enumFirstEntry<TtpIntegra>();
    std::string CNPJ;
    TBandeiraCartao tBand = enumFirstEntry<TBandeiraCartao>();
    std::string cAut;
    bool operator==(const TpagCollectionItem&) const = default;
};

struct TpagCollection : Collection<TpagCollectionItem> {
    Currency vTroco; // kept by Clear(), which empties the items only
    bool operator==(const TpagCollection&) const = default;
};

} // namespace gondar::nfe
