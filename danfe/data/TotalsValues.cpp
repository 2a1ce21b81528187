#include "danfe/data/TotalsValues.h"

#include "danfe/data/NumberFormat.h"

namespace gondar::danfe {

ValoresImposto CalcularImposto(const nfe::TNFe& nfe) {
    const auto& tot = nfe.total.ICMSTot;
    ValoresImposto valores;
    valores.baseCalculoIcms = FormatarValorBr(tot.vBC);
    valores.valorIcms = FormatarValorBr(tot.vICMS);
    valores.baseCalculoIcmsSubst = FormatarValorBr(tot.vBCST);
    valores.valorIcmsSubst = FormatarValorBr(tot.vST);
    valores.exibeTributosAproximados = tot.vTotTrib > nfe::Currency();
    valores.valorTributosAproximados = FormatarValorBr(tot.vTotTrib);
    valores.valorTotalProdutos = FormatarValorBr(tot.vProd);
    valores.valorFrete = FormatarValorBr(tot.vFrete);
    valores.valorSeguro = FormatarValorBr(tot.vSeg);
    valores.desconto = FormatarValorBr(tot.vDesc);
    valores.outrasDespesas = FormatarValorBr(tot.vOutro);
    valores.valorIpi = FormatarValorBr(tot.vIPI);
    valores.valorTotalNota = FormatarValorBr(tot.vNF);
    return valores;
}

ValoresIssqn CalcularIssqn(const nfe::TNFe& nfe) {
    const auto& tot = nfe.total.ISSQNtot;
    ValoresIssqn valores;
    valores.impresso = tot.vServ + tot.vBC + tot.vISS > nfe::Currency() && !nfe.emit.IM.empty();
    valores.inscricaoMunicipal = nfe.emit.IM;
    valores.valorTotalServicos = FormatarValorBr(tot.vServ);
    valores.baseCalculo = FormatarValorBr(tot.vBC);
    valores.valorIssqn = FormatarValorBr(tot.vISS);
    return valores;
}

} // namespace gondar::danfe
