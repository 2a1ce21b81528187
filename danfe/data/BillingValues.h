#pragma once
// The FATURA and DUPLICATAS boxes.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct ValoresFatura {
    bool impresso = false;
    std::string primeiraLegenda;  // empty (4.00) or "PAGAMENTO" (earlier layouts)
    std::string primeiroTexto;    // "DADOS DA FATURA", or the payment condition of earlier layouts
    bool legendasDetalhe = false; // headings NÚMERO ... VALOR LÍQUIDO; blank when the invoice has no number
    std::string numero;
    std::string valorOriginal;
    std::string valorDesconto;
    std::string valorLiquido;
};

struct ValoresDuplicata {
    std::string numero;
    std::string vencimento;
    std::string valor;
};

// At most this many duplicates are printed; the rest are left out.
inline constexpr int kMaximoDuplicatas = 60;

ValoresFatura CalcularFatura(const nfe::TNFe& nfe, const RendererSettings& settings);

// The printed duplicates in document order, four to a line on the form; empty when the box is not printed.
std::vector<ValoresDuplicata> CalcularDuplicatas(const nfe::TNFe& nfe);

} // namespace gondar::danfe
