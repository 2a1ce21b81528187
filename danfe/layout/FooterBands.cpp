// The continuation of the additional information after the last item, and the page-1 footers: CÁLCULO DO ISSQN and
// DADOS ADICIONAIS.
#include "danfe/data/OtherTexts.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextPlacement.h"
#include "danfe/layout/TextWrap.h"

#include <algorithm>
#include <cmath>

namespace gondar::danfe {

namespace {

// Measured from the top of the band; the caption at y 13 sits between the frame's top edge at 10
// and the text.
constexpr double kTopoTextoContinuacao = 24.0;

// The lines of a text wrapped at the width that fit the height whole.
std::vector<std::string> linhasInteiras(const std::string& texto, const FontSpec& font, double largura, double altura) {
    auto linhas = QuebrarLinhas(texto, font, largura);
    // The small addition guards against rounding: a height of exactly three lines may divide to
    // just under 3, and floor would then lose the third line. Lines beyond the count are dropped.
    const auto cabem = static_cast<std::size_t>(std::floor(altura / AlturaLinha(font) + 1e-9));
    if (linhas.size() > cabem) linhas.resize(cabem);
    return linhas;
}

void areaDeTexto(Desenho& d, const QRectF& area, const std::string& texto) {
    auto linhas = linhasInteiras(texto, FonteInformacoes(), area.width(), area.height());
    if (!linhas.empty())
        d.Adicionar(CriarTexto(area, std::move(linhas), FonteInformacoes(), HAlign::Left, VAlign::Top));
}

// Grey and under the texts, so that the information it crosses stays readable.
void marcaHomologacao(Desenho& d, const DadosDanfe& dados) {
    if (!dados.marcaHomologacao) return;
    // The box is as high as the whole band of DadosAdicionais, 169, which centres the mark on it;
    // a change of that height has to be made here too.
    TextElement marca = CriarTexto({0, 0, kLarguraQuadro, 169}, {kMarcaHomologacao}, fontes::Serif(19, true),
                                   HAlign::Center, VAlign::Center);
    marca.color = kCinzaFaixa;
    d.Adicionar(std::move(marca));
}

} // namespace

// Wrapping, height calculation and drawing all take the font from here, so that the lines counted
// are the lines drawn.
FontSpec FonteInformacoes() {
    return fontes::Serif(PontosParaUnidades(8));
}

double AlturaContinuacao(int linhas) {
    // The 2 is the gap between text and frame, the 1 keeps the frame's bottom edge inside the
    // band. A text 30 high gives 57, with the frame ending at 56; a short text gets the minimum of
    // 41.
    return std::max(41.0, kTopoTextoContinuacao + AlturaDeLinhas(FonteInformacoes(), linhas) + 2.0 + 1.0);
}

// The lines come already wrapped, for the width kLarguraContinuacao, and are passed on as they
// are. With no lines the frame and caption are still drawn.
Band ContinuacaoInformacoes(const std::vector<std::string>& linhas) {
    const int n = static_cast<int>(linhas.size());
    Band band{"rlbContinuacaoInformacoesComplementares", BandKind::Summary, AlturaContinuacao(n), {}};
    Desenho d(band);
    const double alturaTexto = AlturaDeLinhas(FonteInformacoes(), n);
    // The frame closes 2 units below the text.
    d.Quadro(0, 10, kLarguraQuadro, kTopoTextoContinuacao + alturaTexto + 2.0 - 10.0);
    d.Legenda(3, 13, "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES");
    if (n > 0)
        d.Adicionar(CriarTexto({8, kTopoTextoContinuacao, kLarguraContinuacao, alturaTexto}, linhas, FonteInformacoes(),
                               HAlign::Left, VAlign::Top));
    return band;
}

Band Issqn(const DadosDanfe& dados) {
    const auto& issqn = dados.issqn;
    Band band{"rlbISSQN", BandKind::Footer, 52.0, {}};
    Desenho d(band);
    d.Titulo(1, 8, "CÁLCULO DO ISSQN");
    // The frame ends at 51, one unit inside the band's 52.
    d.Quadro(0, 20, kLarguraQuadro, 31);
    d.LinhaDeCelulas(20, 51,
                     {{0, 185, "INSCRIÇÃO MUNICIPAL", issqn.inscricaoMunicipal, HAlign::Left},
                      {185, 370, "VALOR TOTAL DOS SERVIÇOS", issqn.valorTotalServicos, HAlign::Right},
                      {370, 555, "BASE DE CÁLCULO DO ISSQN", issqn.baseCalculo, HAlign::Right},
                      {555, 740, "VALOR DO ISSQN", issqn.valorIssqn, HAlign::Right}});
    return band;
}

Band DadosAdicionais(const DadosDanfe& dados, const std::string& informacoesNaArea) {
    Band band{"rlbDadosAdicionais", BandKind::Footer, 169.0, {}};
    Desenho d(band);
    d.Titulo(1, 8, "DADOS ADICIONAIS");
    // Has to come before the frames and texts: added after them, the mark would cover what it
    // crosses.
    marcaHomologacao(d, dados);
    d.Quadro(0, 20, kLarguraQuadro, 136);
    d.LinhaV(468, 20, 156);
    d.Legenda(3, 21, "INFORMAÇÕES COMPLEMENTARES");
    d.Legenda(471, 21, "RESERVADO AO FISCO");
    // Lines that do not fit the area are cut, not carried over, so the caller must pass only the
    // part that fits and send the rest to ContinuacaoInformacoes.
    areaDeTexto(d, {8, 34, kLarguraAreaInformacoes, kAlturaAreaInformacoes}, informacoesNaArea);
    areaDeTexto(d, {475, 34, 261, kAlturaAreaInformacoes}, dados.reservadoFisco);
    // The line goes at y 158, just under the frame, which ends at 156.
    if (!dados.rodapeSistema.empty()) {
        const auto font = fontes::Legenda();
        d.Texto({0, 158, 739, AlturaLinha(font)}, dados.rodapeSistema, font, HAlign::Right);
    }
    return band;
}

} // namespace gondar::danfe
