#pragma once
// The remaining fixed and document texts of the form.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

inline constexpr const char* kMarcaHomologacao = "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL";
inline constexpr const char* kTituloItensPrimeiraPagina = "DADOS DO PRODUTO / SERVIÇOS";
inline constexpr const char* kTituloItensContinuacao = "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS";

// RESERVADO AO FISCO: the message of the protocol.
std::string TextoReservadoFisco(const nfe::TNFe& nfe);

// The homologation mark crosses the DADOS ADICIONAIS box of documents issued in homologation.
bool ExibeMarcaHomologacao(const nfe::TNFe& nfe);

// "DADOS DO PRODUTO / SERVIÇOS" on page 1, the continuation heading on later pages.
std::string TituloItens(int pagina);

// The producing software printed under the DADOS ADICIONAIS box; empty when there is none.
std::string RodapeSistema(const RendererSettings& settings);

} // namespace gondar::danfe
