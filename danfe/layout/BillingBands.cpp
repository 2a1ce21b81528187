// The FATURA and DUPLICATAS boxes, on page 1.
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"

#include <algorithm>

namespace gondar::danfe {

namespace {

// Four groups side by side take 740 units.
constexpr double kLarguraGrupo = 185.0;
constexpr double kAlturaLinhaDuplicata = 13.0;

int linhasDeDuplicatas(int duplicatas) {
    // Rounds up to rows of four: 4 duplicates need one row, 5 need two. The clamp makes 0 count as
    // 1, so an empty box still has a row, and stops at the number that is printed.
    return (std::clamp(duplicatas, 1, kMaximoDuplicatas) + 3) / 4;
}

// A heading of the FATURA strip and the value under it, the value right-aligned to the heading's end (or centred
// under it).
void colunaFatura(Desenho& d, double x, const char* legenda, const std::string& valor, HAlign alinhamento) {
    d.Legenda(x, 14, legenda);
    const double largura = LarguraTexto(fontes::Legenda(), std::string_view(legenda));
    const auto font = fontes::Valor();
    const double larguraValor = 120.0;
    // The field is 120 wide whatever the heading's width. For a heading at 439 that is 70 wide,
    // the right-aligned field runs from 389 to 509, ending with the heading; a centred one shares
    // the heading's midpoint.
    const double inicio =
        alinhamento == HAlign::Center ? x + largura / 2.0 - larguraValor / 2.0 : x + largura - larguraValor;
    d.Texto({inicio, 30, larguraValor, AlturaLinha(font)}, valor, font, alinhamento);
}

// The column offsets 3, 70 and 125 and the widths 53 and 58 are repeated in duplicata; change them
// in both places or the headings drift away from their values.
void cabecalhoDuplicatas(Desenho& d, double x) {
    const auto legenda = fontes::Legenda();
    d.Legenda(x + 3, 14, "Nº DUPLICATA");
    d.Texto({x + 70, 14, 53, AlturaLinha(legenda)}, "VENC.", legenda, HAlign::Right);
    d.Texto({x + 125, 14, 58, AlturaLinha(legenda)}, "VALOR", legenda, HAlign::Right);
}

void duplicata(Desenho& d, const ValoresDuplicata& dup, double x, double y) {
    const auto font = fontes::ValorDuplicata();
    d.Texto({x + 3, y, 66, kAlturaLinhaDuplicata}, dup.numero, font, HAlign::Left, VAlign::Center);
    d.Texto({x + 70, y, 53, kAlturaLinhaDuplicata}, dup.vencimento, font, HAlign::Right, VAlign::Center);
    d.Texto({x + 125, y, 58, kAlturaLinhaDuplicata}, dup.valor, font, HAlign::Right, VAlign::Center);
}

} // namespace

double AlturaDuplicatas(int duplicatas) {
    // The frame is 27 high with one row and grows by 13 for each further row; the last 17 covers
    // the 12 units above the frame and 5 below it. Five duplicates give 27 + 13 + 17 = 57.
    return 27.0 + kAlturaLinhaDuplicata * (linhasDeDuplicatas(duplicatas) - 1) + 17.0;
}

Band FaturaReal(const DadosDanfe& dados) {
    const auto& fatura = dados.fatura;
    Band band{"rlbFaturaReal", BandKind::Title, 45.0, {}};
    Desenho d(band);
    d.Titulo(1, 1, "FATURA");
    // The grey strip is added before the frame and the line, so it comes ahead of them in the
    // band's element list.
    d.Preenchimento(0, 12, kLarguraQuadro, 11, kCinzaTitulo);
    d.Quadro(0, 12, kLarguraQuadro, 31);
    d.LinhaH(0, kLarguraQuadro, 23);
    d.Legenda(3, 14, fatura.primeiraLegenda);
    d.Rotulo(7, 30, fatura.primeiroTexto, fontes::Valor());
    // Without the detail headings, the strip holds only the first caption and its text.
    if (!fatura.legendasDetalhe) return band;
    colunaFatura(d, 264, "NÚMERO", fatura.numero, HAlign::Center);
    colunaFatura(d, 439, "VALOR ORIGINAL", fatura.valorOriginal, HAlign::Right);
    colunaFatura(d, 541, "VALOR DESCONTO", fatura.valorDesconto, HAlign::Right);
    colunaFatura(d, 652, "VALOR LÍQUIDO", fatura.valorLiquido, HAlign::Right);
    return band;
}

Band Duplicatas(const DadosDanfe& dados) {
    // Duplicates past the maximum are not drawn. The limit is the one linhasDeDuplicatas clamps
    // to, which keeps the height and the rows in step.
    const int total = std::min(static_cast<int>(dados.duplicatas.size()), kMaximoDuplicatas);
    // Taking off the 17 units outside the frame leaves the frame's own height.
    const double alturaQuadro = AlturaDuplicatas(total) - 17.0;
    Band band{"rlbFatura", BandKind::Title, AlturaDuplicatas(total), {}};
    Desenho d(band);
    d.Titulo(1, 1, "DUPLICATAS");
    d.Preenchimento(0, 13, kLarguraQuadro, 10, kCinzaTitulo);
    d.Quadro(0, 12, kLarguraQuadro, alturaQuadro);
    d.LinhaH(0, kLarguraQuadro, 23);
    for (int grupo = 0; grupo < 4; ++grupo) {
        if (grupo > 0) d.LinhaV(kLarguraGrupo * grupo, 12, 12 + alturaQuadro);
        cabecalhoDuplicatas(d, kLarguraGrupo * grupo);
    }
    // Fills row by row, left to right: index 5 goes to the second group of the second row, at x
    // 185 and y 39.
    for (int i = 0; i < total; ++i)
        duplicata(d, dados.duplicatas[static_cast<std::size_t>(i)], kLarguraGrupo * (i % 4),
                  26.0 + kAlturaLinhaDuplicata * (i / 4));
    return band;
}

} // namespace gondar::danfe
