/*
 * Turns the data of one document into bands and hands them to the page flow. The NFe overload
 * first computes the display data, then calls the other one. Bands are built before any page
 * exists, so decisions here concern what is printed and how tall it is, while positions and page
 * breaks are left to FluxoDePaginas.
 */
#include "danfe/layout/PortraitLayout.h"

#include "danfe/layout/AdditionalInfoSplit.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageFlow.h"
#include "danfe/layout/TextWrap.h"

namespace gondar::danfe {

namespace {

// The order here is the printing order. The recipient, tax and transport boxes are unconditional;
// the others depend on the data.
std::vector<Band> titulos(const DadosDanfe& dados) {
    std::vector<Band> bandas;
    bandas.push_back(Destinatario(dados));
    if (dados.retirada.impresso) bandas.push_back(Retirada(dados));
    if (dados.entrega.impresso) bandas.push_back(Entrega(dados));
    if (dados.fatura.impresso) bandas.push_back(FaturaReal(dados));
    if (!dados.duplicatas.empty()) bandas.push_back(Duplicatas(dados));
    bandas.push_back(Imposto(dados));
    bandas.push_back(Transporte(dados));
    return bandas;
}

std::vector<Band> avisos(const DadosDanfe& dados) {
    std::vector<Band> bandas;
    if (dados.quadroChave.faixaDenegada) bandas.push_back(CanceladaDenegada());
    if (dados.quadroChave.avisoContingencia) bandas.push_back(AvisoContingencia(dados));
    return bandas;
}

// The additional information comes last, so it ends at the bottom margin and the ISSQN box, if
// printed, stands above it.
std::vector<Band> rodapes(const DadosDanfe& dados, const std::string& informacoesNaArea) {
    std::vector<Band> bandas;
    if (dados.issqn.impresso) bandas.push_back(Issqn(dados));
    bandas.push_back(DadosAdicionais(dados, informacoesNaArea));
    return bandas;
}

} // namespace

std::vector<Page> LayoutRetrato(const DadosDanfe& dados, const RendererSettings& settings) {
    // Comes first because the heights and line breaks below are measured with these fonts.
    CarregarFontesDanfe();
    // One text is printed in two places: area goes into the footer of page 1, continuacao follows
    // the items.
    const auto divisao = DividirInformacoesComplementares(dados.informacoesComplementares);

    BandasDoDocumento bandas;
    bandas.recibo = ReciboHeader(dados);
    bandas.divisao = DivisaoRecibo();
    bandas.emitente = Emitente(dados);
    bandas.titulos = titulos(dados);
    bandas.avisos = avisos(dados);
    bandas.cabecalhoItens = CabecalhoItens(dados, 1);
    bandas.cabecalhoItensContinuacao = CabecalhoItens(dados, 2);
    bandas.temItens = !dados.itens.empty();
    // No row may be taller than a continuation page holds under its headers.
    const double alturaMaximaItem = AreaImprimivel(settings).height() - bandas.emitente.height -
                                    somaDasAlturas(bandas.avisos) - bandas.cabecalhoItensContinuacao.height;
    // One item may yield several bands, which stay in order so that the flow can break between
    // them. The height limit relies on the emitter, notice and continuation heading bands built
    // above.
    for (std::size_t i = 0; i < dados.itens.size(); ++i)
        for (auto& parte : LinhasDeItem(dados.itens[i], static_cast<int>(i), settings, alturaMaximaItem))
            bandas.itens.push_back(std::move(parte));
    bandas.continuacaoNaPrimeiraPagina = settings.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
    // Wrapped here because the flow counts and splits whole lines.
    bandas.continuacao = QuebrarLinhas(divisao.continuacao, FonteInformacoes(), kLarguraContinuacao);
    bandas.rodapes = rodapes(dados, divisao.area);
    bandas.marcaEstado = dados.quadroChave.statusTexto;
    return FluxoDePaginas(bandas, AreaImprimivel(settings), TamanhoPaginaA4());
}

std::vector<Page> LayoutRetrato(const nfe::TNFe& nfe, const RendererSettings& settings) {
    return LayoutRetrato(CalcularDadosDanfe(nfe, settings), settings);
}

} // namespace gondar::danfe
