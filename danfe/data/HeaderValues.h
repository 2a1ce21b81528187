#pragma once
// The receipt stub and the emitter and identification band at the top of the DANFe.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct ValoresCanhoto {
    std::string frase;  // "RECEBEMOS DE ... OS PRODUTOS / SERVIÇOS ..."
    std::string resumo; // one-line summary; empty when the stub carries none
    std::string numero; // "Nº 000001234"
    std::string serie;  // "SÉRIE 001"
};

struct ValoresEmitente {
    std::string nome;
    std::vector<std::string> endereco; // street line, phone line, then site and e-mail lines when set
};

struct ValoresIdentificacao {
    std::string entradaSaida; // "0" or "1"
    std::string numero;
    std::string serie;
    std::string naturezaOperacao;
    std::string inscricaoEstadual;
    std::string inscricaoEstadualSubstituto;
    std::string cnpjCpf;
    std::string tituloRelatorio; // the 44 digits of the access key
};

// "Nº " and the invoice number zero-filled to nine digits, without thousands dots.
std::string LinhaNumero(const nfe::TNFe& nfe);

// "SÉRIE " and the series zero-filled to three digits.
std::string LinhaSerie(const nfe::TNFe& nfe);

ValoresCanhoto CalcularCanhoto(const nfe::TNFe& nfe, const RendererSettings& settings);

// The emitter name as printed: the corporate name, or the trade name when the settings prefer it and it is set.
std::string ManterNomeImpresso(const nfe::TNFe& nfe, const RendererSettings& settings);

std::vector<std::string> EnderecoEmitente(const nfe::TNFe& nfe, const RendererSettings& settings);

ValoresEmitente CalcularEmitente(const nfe::TNFe& nfe, const RendererSettings& settings);

ValoresIdentificacao CalcularIdentificacao(const nfe::TNFe& nfe);

} // namespace gondar::danfe
