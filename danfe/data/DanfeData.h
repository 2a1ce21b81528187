#pragma once
// Every value the portrait layout prints for one document, computed in one go. Texts that span several lines
// separate them with CR LF.
#include "danfe/data/BillingValues.h"
#include "danfe/data/HeaderValues.h"
#include "danfe/data/ItemValues.h"
#include "danfe/data/KeyBox.h"
#include "danfe/data/PartyValues.h"
#include "danfe/data/RendererSettings.h"
#include "danfe/data/TotalsValues.h"
#include "danfe/data/TransportValues.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct DadosDanfe {
    ValoresCanhoto canhoto;
    ValoresEmitente emitente;
    ValoresIdentificacao identificacao;
    ValoresQuadroChave quadroChave;
    ValoresDestinatario destinatario;
    ValoresLocal retirada;
    ValoresLocal entrega;
    ValoresFatura fatura;
    std::vector<ValoresDuplicata> duplicatas;
    ValoresImposto imposto;
    ValoresTransporte transporte;
    ValoresIssqn issqn;
    bool simplesNacional = false; // the CST column is headed "CSOSN"
    bool colunaDesconto = true;
    std::vector<LinhaItem> itens;
    std::string informacoesComplementares; // whole text; the layout splits off what does not fit
    std::string reservadoFisco;
    bool marcaHomologacao = false;
    std::string rodapeSistema;
    QImage logo; // null when none
};

DadosDanfe CalcularDadosDanfe(const nfe::TNFe& nfe, const RendererSettings& settings);

} // namespace gondar::danfe
