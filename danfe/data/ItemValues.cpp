/*
 * Produces the cells of one item row as finished text. CalcularLinhaItem copies the plain fields
 * and formats the amounts, and leaves the columns that depend on tax regime or settings to the
 * functions above it. The item index is zero-based and is not checked here, so it must be below
 * the number of items.
 */
#include "danfe/data/ItemValues.h"

#include "danfe/data/ItemDescription.h"
#include "danfe/data/NumberFormat.h"
#include "danfe/data/TextFormat.h"

namespace gondar::danfe {

std::string ManterCodigo(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& prod = nfe.det[item].prod;
    const auto gtin = Aparar(prod.cEAN);
    // "SEM GTIN" is the marker for a product without a barcode number, so it falls back to the
    // product code just as an empty field does.
    if (settings.ImprimeCodigoEan && !gtin.empty() && gtin != "SEM GTIN") return gtin;
    return Aparar(prod.cProd);
}

std::string ManterCst(const nfe::TNFe& nfe, int item) {
    const auto& imposto = nfe.det[item].imposto;
    // A service list code marks the item as a service, which has no ICMS situation to show.
    if (!imposto.ISSQN.cListServ.empty()) return {};
    const auto& icms = imposto.ICMS;
    // Origin 0 with "10part" gives "010"; under Simples Nacional, origin 0 with CSOSN 102 gives
    // "0102".
    std::string cst(nfe::enumToCode(icms.orig));
    if (nfe::regimeDoSimples(nfe.emit.CRT))
        cst += nfe::enumToCode(icms.CSOSN);
    else
        // The partition and repass situations carry a suffix in the model ("10part"); the form shows the digits.
        cst += nfe::enumToCode(icms.CST).substr(0, 2);
    return cst;
}

// As a percentage, a discount of 10 on 4 units at 50 is 10 * 100 / 200 = 5.
double ManterVDesc(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& prod = nfe.det[item].prod;
    const double desconto = prod.vDesc.toDouble();
    if (!settings.ImprimeDescPorPercentual) return desconto;
    if (desconto <= 0.0) return 0.0;
    const double quantidade = prod.qCom.toDouble();
    // Keeps the division below from having a zero divisor.
    if (prod.vUnCom <= 0.0 || quantidade <= 0.0) return 0.0;
    return desconto * 100.0 / (prod.vUnCom * quantidade);
}

bool ManterColunaDesconto(const nfe::TNFe&, const RendererSettings& settings) {
    // True for the choice Sempre alone; the discount cell is calculated either way.
    return settings.ImprimeDescAcrescItem == ImprimeDescAcrescItemChoice::Sempre;
}

std::string FormatarQuantidade(nfe::Currency qCom, const RendererSettings& settings) {
    return FormatarValorBr(qCom, MascaraCasas(settings.CasasDecimais.qCom));
}

// The unit price is a double, so it can carry more decimals than the four of a Currency; the
// settings decide how many are shown.
std::string FormatarValorUnitario(double vUnCom, const RendererSettings& settings) {
    return FormatarValorBr(vUnCom, MascaraCasas(settings.CasasDecimais.vUnCom));
}

LinhaItem CalcularLinhaItem(const nfe::TNFe& nfe, int item, const RendererSettings& settings) {
    const auto& det = nfe.det[item];
    const auto& prod = det.prod;
    const auto& icms = det.imposto.ICMS;
    const auto& ipi = det.imposto.IPI;
    LinhaItem linha;
    linha.codigo = ManterCodigo(nfe, item, settings);
    // May span several lines, as the detail blocks bring their own separators.
    linha.descricao = ManterXProd(nfe, item, settings);
    linha.ncm = prod.NCM;
    linha.cst = ManterCst(nfe, item);
    linha.cfop = prod.CFOP;
    linha.unidade = prod.uCom;
    linha.quantidade = FormatarQuantidade(prod.qCom, settings);
    linha.valorUnitario = FormatarValorUnitario(prod.vUnCom, settings);
    linha.valorTotal = FormatarValorBr(prod.vProd);
    linha.desconto = FormatarValorBr(ManterVDesc(nfe, item, settings));
    linha.baseCalculoIcms = FormatarValorBr(icms.vBC);
    linha.valorIcms = FormatarValorBr(icms.vICMS);
    linha.valorIpi = FormatarValorBr(ipi.vIPI);
    linha.aliquotaIcms = FormatarValorBr(icms.pICMS);
    linha.aliquotaIpi = FormatarValorBr(ipi.pIPI);
    return linha;
}

} // namespace gondar::danfe
