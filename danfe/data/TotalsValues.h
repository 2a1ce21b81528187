#pragma once
// The CÁLCULO DO IMPOSTO and CÁLCULO DO ISSQN boxes.
#include "nfe/model/NFe.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct ValoresImposto {
    std::string baseCalculoIcms;
    std::string valorIcms;
    std::string baseCalculoIcmsSubst;
    std::string valorIcmsSubst;
    bool exibeTributosAproximados = false; // the VALOR APROX. DOS TRIBUTOS cell exists only above 0
    std::string valorTributosAproximados;
    std::string valorTotalProdutos;
    std::string valorFrete;
    std::string valorSeguro;
    std::string desconto;
    std::string outrasDespesas;
    std::string valorIpi;
    std::string valorTotalNota;
    // The reform's totals (IBS, CBS, IS), each as its caption and value, in the order printed; empty for an invoice
    // without them, which then prints as before.
    struct TotalReforma {
        std::string legenda;
        std::string valor;
    };
    std::vector<TotalReforma> totaisReforma;
    std::string valorTotalComTributos; // vNFTot, only when the invoice has it and it differs from vNF
};

struct ValoresIssqn {
    bool impresso = false; // only with service amounts and a municipal registration
    std::string inscricaoMunicipal;
    std::string valorTotalServicos;
    std::string baseCalculo;
    std::string valorIssqn;
};

ValoresImposto CalcularImposto(const nfe::TNFe& nfe);
ValoresIssqn CalcularIssqn(const nfe::TNFe& nfe);

} // namespace gondar::danfe
