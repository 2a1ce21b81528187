#pragma once
// The columns of one item row of the DANFe.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

struct LinhaItem {
    std::string codigo;
    std::string descricao;
    std::string ncm;
    std::string cst;
    std::string cfop;
    std::string unidade;
    std::string quantidade;
    std::string valorUnitario;
    std::string valorTotal;
    std::string desconto;
    std::string baseCalculoIcms;
    std::string valorIcms;
    std::string valorIpi;
    std::string aliquotaIcms;
    std::string aliquotaIpi;
};

// The GTIN when the settings print it and the item has one, else the product code.
std::string ManterCodigo(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// The origin digit followed by the CSOSN (Simples Nacional) or the two-digit CST; empty for service items.
std::string ManterCst(const nfe::TNFe& nfe, int item);

// The discount column: a percentage of quantity times unit price (0 without price or quantity), or the
// discount itself when the settings print amounts.
double ManterVDesc(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

// The discount column is always present.
bool ManterColunaDesconto(const nfe::TNFe& nfe, const RendererSettings& settings);

std::string FormatarQuantidade(nfe::Currency qCom, const RendererSettings& settings);
std::string FormatarValorUnitario(double vUnCom, const RendererSettings& settings);

LinhaItem CalcularLinhaItem(const nfe::TNFe& nfe, int item, const RendererSettings& settings);

} // namespace gondar::danfe
