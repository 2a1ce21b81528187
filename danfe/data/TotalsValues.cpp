/*
 * Fills the two tax boxes from the totals recorded in the invoice, without adding anything up from
 * its items. CalcularImposto formats the ICMS totals and has totaisDaReforma build the variable
 * list of IBS, CBS and IS entries, while CalcularIssqn handles the service totals. Each works from
 * the invoice alone, so they can be called in either order.
 */
#include "danfe/data/TotalsValues.h"

#include "danfe/data/NumberFormat.h"

namespace gondar::danfe {

namespace {

// V. IBS and V. CBS whenever the invoice carries the IBS/CBS totals (0,00 for a tax it has none of), the single-phase
// amounts only where there are any, V. IS with the selective-tax total.
std::vector<ValoresImposto::TotalReforma> totaisDaReforma(const nfe::TTotal& total) {
    std::vector<ValoresImposto::TotalReforma> totais;
    if (const auto& t = total.IBSCBSTot) {
        totais.push_back({"BASE DE CÁLC. IBS / CBS", FormatarValorBr(t->vBCIBSCBS)});
        totais.push_back({"V. IBS", FormatarValorBr(t->gIBS ? t->gIBS->vIBS : nfe::Currency())});
        totais.push_back({"V. CBS", FormatarValorBr(t->gCBS ? t->gCBS->vCBS : nfe::Currency())});
        // The two single-phase amounts come as a pair: once the group exists both are listed, even
        // if one of them is zero.
        if (t->gMono) {
            totais.push_back({"V. IBS MONOFÁSICO", FormatarValorBr(t->gMono->vIBSMono)});
            totais.push_back({"V. CBS MONOFÁSICA", FormatarValorBr(t->gMono->vCBSMono)});
        }
    }
    if (total.ISTot) totais.push_back({"V. IS", FormatarValorBr(total.ISTot->vIS)});
    return totais;
}

} // namespace

ValoresImposto CalcularImposto(const nfe::TNFe& nfe) {
    const auto& tot = nfe.total.ICMSTot;
    ValoresImposto valores;
    valores.baseCalculoIcms = FormatarValorBr(tot.vBC);
    valores.valorIcms = FormatarValorBr(tot.vICMS);
    valores.baseCalculoIcmsSubst = FormatarValorBr(tot.vBCST);
    valores.valorIcmsSubst = FormatarValorBr(tot.vST);
    // The text below is filled at zero too, so the flag, not an empty text, tells whether the cell
    // exists.
    valores.exibeTributosAproximados = tot.vTotTrib > nfe::Currency();
    valores.valorTributosAproximados = FormatarValorBr(tot.vTotTrib);
    valores.valorTotalProdutos = FormatarValorBr(tot.vProd);
    valores.valorFrete = FormatarValorBr(tot.vFrete);
    valores.valorSeguro = FormatarValorBr(tot.vSeg);
    valores.desconto = FormatarValorBr(tot.vDesc);
    valores.outrasDespesas = FormatarValorBr(tot.vOutro);
    valores.valorIpi = FormatarValorBr(tot.vIPI);
    valores.valorTotalNota = FormatarValorBr(tot.vNF);
    valores.totaisReforma = totaisDaReforma(nfe.total);
    // Presence is tested before the value is read. With a vNF of 100.00, a vNFTot of 100.00 leaves
    // the text empty and one of 108.50 fills it.
    if (const auto& vNFTot = nfe.total.vNFTot; vNFTot && *vNFTot != tot.vNF)
        valores.valorTotalComTributos = FormatarValorBr(*vNFTot);
    return valores;
}

ValoresIssqn CalcularIssqn(const nfe::TNFe& nfe) {
    const auto& tot = nfe.total.ISSQNtot;
    ValoresIssqn valores;
    // The sum serves only as a test: a vISS of 5.00 with the other two at zero is enough, provided
    // IM is filled. The remaining fields are set even when the result is false, so the caller has
    // to check this flag before printing.
    valores.impresso = tot.vServ + tot.vBC + tot.vISS > nfe::Currency() && !nfe.emit.IM.empty();
    valores.inscricaoMunicipal = nfe.emit.IM;
    valores.valorTotalServicos = FormatarValorBr(tot.vServ);
    valores.baseCalculo = FormatarValorBr(tot.vBC);
    valores.valorIssqn = FormatarValorBr(tot.vISS);
    return valores;
}

} // namespace gondar::danfe
