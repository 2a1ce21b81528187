#pragma once
// The NF-e model as JSON: every group and field under its layout tag name, in the order of the model.
#include "nfe/model/NFe.h"

#include <nlohmann/json.hpp>

namespace gondar::cli {

// One document of the collection, with NomeArq after the groups.
nlohmann::ordered_json notaFiscalToJson(const nfe::NotaFiscal& nota);

nlohmann::ordered_json nfeToJson(const nfe::TNFe& nfe);

} // namespace gondar::cli
