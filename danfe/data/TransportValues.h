#pragma once
// The TRANSPORTADOR / VOLUMES TRANSPORTADOS box.
#include "nfe/model/NFe.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct LinhaVolume {
    std::string quantidade;
    std::string especie;
    std::string marca;
    std::string numeracao;
    std::string pesoBruto;
    std::string pesoLiquido;
};

struct ValoresTransporte {
    std::string razaoSocial;
    std::string fretePorConta;
    std::string codigoAntt;
    std::string placa;
    std::string ufPlaca;
    std::string cnpjCpf;
    std::string endereco;
    std::string municipio;
    std::string uf;
    std::string inscricaoEstadual;
    // One line per volume in document order; a document without volumes has one empty line.
    std::vector<LinhaVolume> volumes;
};

// FRETE POR CONTA: the freight mode with its layout-dependent wording ("0 - REMETENTE" from 4.00 on).
std::string TextoModalidadeFrete(const nfe::TNFe& nfe);

ValoresTransporte CalcularTransporte(const nfe::TNFe& nfe);

} // namespace gondar::danfe
