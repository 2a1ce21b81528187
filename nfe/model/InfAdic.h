#pragma once
// infAdic: additional information for the tax office and the taxpayer.
#include "nfe/model/Types.h"

namespace gondar::nfe {

struct TobsContCollectionItem {
    std::string xCampo; // an attribute in the XML
    std::string xTexto;
    bool operator==(const TobsContCollectionItem&) const = default;
};
using TobsContCollection = Collection<TobsContCollectionItem>;

struct TobsFiscoCollectionItem {
    std::string xCampo; // an attribute in the XML
    std::string xTexto;
    bool operator==(const TobsFiscoCollectionItem&) const = default;
};
using TobsFiscoCollection = Collection<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem {
    std::string nProc;
    TIndicadorProcesso indProc = enumFirstEntry<TIndicadorProcesso>();
    bool operator==(const TprocRefCollectionItem&) const = default;
};
using TprocRefCollection = Collection<TprocRefCollectionItem>;

struct TInfAdic {
    std::string infAdFisco;
    std::string infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
    bool operator==(const TInfAdic&) const = default;
};

} // namespace gondar::nfe
