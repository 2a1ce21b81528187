#pragma once
// The description column of an item: the product name followed by its additional text and the details of
// vehicles, medicines, batches, weapons and fuels, each detail on a line of its own.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

// `det/prod/xProd` followed by `ManterinfAdProd`.
std::string ManterXProd(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// The additional text and the detail blocks, in order.
std::string ManterinfAdProd(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// `det/infAdProd` trimmed, each ";" starting a new line, the whole starting on a new line; empty when there is none.
std::string ManterTextoAdicional(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// The per-item approximate tax text; this system prints none.
std::string ManterValAprox(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

std::string ManterVeiculos(const nfe::TNFe& nfe, int item, const RendererSettings& settings);
std::string ManterMedicamentos(const nfe::TNFe& nfe, int item, const RendererSettings& settings);
std::string ManterRastro(const nfe::TNFe& nfe, int item, const RendererSettings& settings);
std::string ManterArma(const nfe::TNFe& nfe, int item, const RendererSettings& settings);
std::string ManterCombustivel(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// The fuel of a vehicle by its numeric code ("02-GASOLINA"); "NÃO DEFINIDO" for unknown codes.
std::string TextoTipoCombustivel(const std::string& tpComb);

} // namespace gondar::danfe
