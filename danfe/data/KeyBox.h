#pragma once
// The access-key box of the DANFe header and what hangs on the document state: status text, protocol caption and
// value, the denial banner, the contingency notice and the consultation lines.
#include "danfe/data/DocumentState.h"

#include <array>
#include <string>

namespace gondar::danfe {

inline constexpr const char* kTextoConsulta1 = "Consulta de autenticidade no portal nacional da NF-e";
inline constexpr const char* kTextoConsulta2 = "www.nfe.fazenda.gov.br/portal";
inline constexpr const char* kTextoConsulta3 = "ou no site da Sefaz Autorizadora";

struct ValoresQuadroChave {
    EstadoDocumento estado = EstadoDocumento::Autorizado;

    std::string codigoBarras;  // the 44 digits of the access key (Code 128 subset C); printed in every state
    std::string chaveDeAcesso; // CHAVE DE ACESSO, in groups of four
    std::string statusTexto;   // written across the item area; empty when there is none

    bool protocoloVisivel = false; // caption and value of the protocol cell
    std::string protocoloLegenda;
    std::string protocoloValor;

    bool faixaDenegada = false; // the "NF-e DENEGADA" banner above the items

    bool avisoContingencia = false; // the contingency notice band
    std::string avisoContingenciaTexto;
    std::string linhaEntradaContingencia;

    // The three consultation lines below the key; the first `linhasConsultaVisiveis` are shown.
    std::array<std::string, 3> linhasConsulta{kTextoConsulta1, kTextoConsulta2, kTextoConsulta3};
    int linhasConsultaVisiveis = 0;

    bool segundoCodigoBarras = false; // printed instead of the consultation lines
    std::string segundoCodigoBarrasConteudo;
};

ValoresQuadroChave CalcularQuadroChave(const nfe::TNFe& nfe);

// "Data / Hora da entrada em contingência: ..." as printed under the contingency notice.
std::string LinhaEntradaContingencia(const nfe::TNFe& nfe);

} // namespace gondar::danfe
