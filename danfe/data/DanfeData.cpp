/*
 * Turns an invoice and the renderer settings into one DadosDanfe, so that the layout can print
 * from it without calculating. The calculators called here take the invoice and settings and not
 * the partly filled result, so the assignments don't depend on one another's order.
 */
#include "danfe/data/DanfeData.h"

#include "danfe/data/AdditionalInformation.h"
#include "danfe/data/OtherTexts.h"

namespace gondar::danfe {

DadosDanfe CalcularDadosDanfe(const nfe::TNFe& nfe, const RendererSettings& settings) {
    DadosDanfe dados;
    dados.canhoto = CalcularCanhoto(nfe, settings);
    dados.emitente = CalcularEmitente(nfe, settings);
    dados.identificacao = CalcularIdentificacao(nfe);
    dados.quadroChave = CalcularQuadroChave(nfe);
    dados.destinatario = CalcularDestinatario(nfe, settings.Localidade);
    dados.retirada = CalcularRetirada(nfe);
    dados.entrega = CalcularEntrega(nfe);
    dados.fatura = CalcularFatura(nfe, settings);
    dados.duplicatas = CalcularDuplicatas(nfe);
    dados.imposto = CalcularImposto(nfe);
    dados.transporte = CalcularTransporte(nfe);
    dados.issqn = CalcularIssqn(nfe);
    // The same test picks CSOSN or CST in ManterCst, which keeps the column heading in step with
    // the codes below it.
    dados.simplesNacional = nfe::regimeDoSimples(nfe.emit.CRT);
    dados.colunaDesconto = ManterColunaDesconto(nfe, settings);
    // Rows follow the order of det, by zero-based index; an invoice without items leaves the list
    // empty.
    for (int item = 0; item < nfe.det.Count(); ++item)
        dados.itens.push_back(CalcularLinhaItem(nfe, item, settings));
    dados.informacoesComplementares = ManterInformacoesDadosAdicionais(nfe, settings);
    dados.reservadoFisco = TextoReservadoFisco(nfe);
    dados.marcaHomologacao = ExibeMarcaHomologacao(nfe);
    dados.rodapeSistema = RodapeSistema(settings);
    dados.logo = settings.Logo;
    return dados;
}

} // namespace gondar::danfe
