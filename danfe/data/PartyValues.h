#pragma once
// The recipient box and the pickup and delivery boxes.
#include "nfe/model/NFe.h"

#include <QLocale>

#include <string>

namespace gondar::danfe {

struct ValoresDestinatario {
    std::string nome;
    std::string cnpjCpf;
    std::string dataEmissao;
    std::string endereco;
    std::string bairro;
    std::string cep;
    std::string dataSaidaEntrada;
    std::string municipio;
    std::string foneFax;
    std::string uf;
    std::string inscricaoEstadual;
    std::string horaSaida;
};

struct ValoresLocal {
    bool impresso = false; // only when the place has a street
    std::string nome;
    std::string cnpjCpf;
    std::string inscricaoEstadual;
    std::string endereco;
    std::string bairro;
    std::string cep;
    std::string municipio;
    std::string uf;
    std::string telefone;
};

ValoresDestinatario CalcularDestinatario(const nfe::TNFe& nfe, const QLocale& locale);

// HORA DA SAÍDA: the time of `dhSaiEnt` (of `hSaiEnt` in layout 2.00) in the system's time format.
std::string HoraSaida(const nfe::TNFe& nfe, const QLocale& locale);

ValoresLocal CalcularRetirada(const nfe::TNFe& nfe);
ValoresLocal CalcularEntrega(const nfe::TNFe& nfe);

} // namespace gondar::danfe
