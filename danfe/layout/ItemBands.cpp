// The items heading and the item rows.
#include "danfe/data/OtherTexts.h"
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextPlacement.h"
#include "danfe/layout/TextWrap.h"

#include <algorithm>

namespace gondar::danfe {

namespace {

constexpr double kTopoLinhaCabecalho = 12.0;
constexpr double kAlturaCabecalho = 31.0;
// Halfway between 12 and 31: the shared rates caption goes above it, the ICMS and IPI captions
// below.
constexpr double kMeioAliquotas = 21.5;
constexpr double kRecuoItem = 1.5; // texts keep off the column lines
constexpr double kTopoTextoItem = 1.5;
// Room for the 1.5 above the text, kTopoTextoItem, and as much below it.
constexpr double kFolgaVerticalItem = 3.0;

struct Coluna {
    double x0;
    double x1;
};

// The columns of an item row, in the order of LinhaItem's fields.
enum ColunaItem {
    // The values index the table in coluna and the list from textos, so a new column must be added
    // at the same place in all three.
    Codigo,
    Descricao,
    Ncm,
    Cst,
    Cfop,
    Unidade,
    Quantidade,
    Unitario,
    Total,
    Desconto,
    BaseIcms,
    ValorIcms,
    ValorIpi,
    AliqIcms,
    AliqIpi,
    // Stays last: its value is the number of columns and sizes the tables and loops.
    NumeroColunas
};

// Each column starts where the one before it ends, so moving a divider means changing two numbers.
// The index is not checked and must be below NumeroColunas.
Coluna coluna(int indice) {
    // The rates share the last column: ICMS left of x 714, IPI right of it.
    static const Coluna colunas[NumeroColunas] = {{0, 56},    {56, 243},  {243, 282}, {282, 307}, {307, 330},
                                                  {330, 359}, {359, 404}, {404, 455}, {455, 508}, {508, 554},
                                                  {554, 609}, {609, 650}, {650, 690}, {690, 714}, {714, 739}};
    return colunas[indice];
}

void legendaDeColuna(Desenho& d, double x0, double x1, double top, double bottom, std::vector<std::string> linhas) {
    const auto font = fontes::Legenda();
    d.Adicionar(CriarTexto({x0, top, x1 - x0, bottom - top}, std::move(linhas), font, HAlign::Center, VAlign::Center));
}

void legendasDaTabela(Desenho& d, const DadosDanfe& dados) {
    const double t = kTopoLinhaCabecalho;
    const double b = kAlturaCabecalho;
    // Takes the edges from the column table, so that a caption stays centred over its column when
    // the table changes.
    auto L = [&](int indice, std::vector<std::string> linhas) {
        legendaDeColuna(d, coluna(indice).x0, coluna(indice).x1, t, b, std::move(linhas));
    };
    L(Codigo, QuebrarLinhas("CÓDIGO DO PROD. / SERV.", fontes::Legenda(), 54));
    L(Descricao, {"DESCRIÇÃO DO PRODUTO / SERVIÇO"});
    L(Ncm, {"NCM / SH"});
    L(Cst, {dados.simplesNacional ? "CSOSN" : "CST"});
    L(Cfop, {"CFOP"});
    L(Unidade, {"UNID."});
    L(Quantidade, {"QUANT."});
    L(Unitario, {"VALOR", "UNITÁRIO"});
    L(Total, {"VALOR", "TOTAL"});
    L(Desconto, {"PERC.(%)", "DESCONTO"});
    L(BaseIcms, {"BASE", "CÁLC. ICMS"});
    L(ValorIcms, {"VALOR", "I.C.M.S."});
    L(ValorIpi, {"VALOR", "I.P.I."});
    // The rate captions are placed by hand because they split the heading's height; they reach to
    // 740, the frame's edge, while the last item column ends at 739.
    legendaDeColuna(d, 690, 740, t, kMeioAliquotas, {"ALÍQUOTAS"});
    legendaDeColuna(d, 690, 714, kMeioAliquotas, b, {"ICMS"});
    legendaDeColuna(d, 714, 740, kMeioAliquotas, b, {"IPI"});
}

// The order must be that of ColunaItem, since linhasDasColunas looks the values up by column
// index.
std::vector<std::string> textos(const LinhaItem& item) {
    return {item.codigo,          item.descricao,  item.ncm,           item.cst,          item.cfop,
            item.unidade,         item.quantidade, item.valorUnitario, item.valorTotal,   item.desconto,
            item.baseCalculoIcms, item.valorIcms,  item.valorIpi,      item.aliquotaIcms, item.aliquotaIpi};
}

HAlign alinhamento(int indice) {
    switch (indice) {
    case Codigo:
    case Descricao:
    case Cfop:
    case Unidade:
        return HAlign::Left;
    case Ncm:
    case Cst:
        return HAlign::Center;
    // Quantities, amounts and rates align right, so that their digits line up from row to row.
    default:
        return HAlign::Right;
    }
}

bool quebra(int indice) {
    return indice == Codigo || indice == Descricao || indice == Unidade;
}

// The code is 54 wide from x 1; the description 165 wide from the divider at x 56.
QRectF caixaDoTexto(int indice, double altura) {
    if (indice == Codigo) return {1, kTopoTextoItem, 54, altura};
    // The text ends at 222.5, some 20 units before the column's divider at 243.
    if (indice == Descricao) return {56 + kRecuoItem, kTopoTextoItem, 165, altura};
    const Coluna c = coluna(indice);
    // The margin is taken off both sides: the NCM column, 243 to 282, gives a box from 244.5 that
    // is 36 wide.
    return {c.x0 + kRecuoItem, kTopoTextoItem, c.x1 - c.x0 - 2 * kRecuoItem, altura};
}

using ColunasDeTexto = std::vector<std::vector<std::string>>;

// A GTIN is one number: broken over two lines it reads as two.
bool numeroInteiro(const std::string& texto) {
    // The test for empty is needed because all_of is true for an empty range.
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool emUmaLinha(int indice, const std::string& valor) {
    return !quebra(indice) || (indice == Codigo && numeroInteiro(valor));
}

// The lines of every column: code, description and unit wrap, the others stay on one line.
ColunasDeTexto linhasDasColunas(const LinhaItem& item) {
    const auto valores = textos(item);
    ColunasDeTexto linhas(NumeroColunas);
    for (int i = 0; i < NumeroColunas; ++i) {
        const auto& valor = valores[static_cast<std::size_t>(i)];
        auto& destino = linhas[static_cast<std::size_t>(i)];
        if (!emUmaLinha(i, valor)) destino = QuebrarLinhas(valor, FonteItens(), caixaDoTexto(i, 0).width());
        // The detail blocks end with a separator and the next opens with one: no row shows their blank lines.
        if (i == Descricao)
            std::erase_if(destino, [](const std::string& linha) { return linha.empty(); });
        else if (!valor.empty())
            destino = {valor};
    }
    return linhas;
}

// The columns are taken by value because their lines are moved into the band's texts.
Band bandaDaLinha(ColunasDeTexto colunas, int indice, const RendererSettings& settings) {
    const auto font = FonteItens();
    // Starts at 1 so that an item without any text still gets the height of one line.
    std::size_t maiorNumeroDeLinhas = 1;
    for (const auto& linhas : colunas)
        maiorNumeroDeLinhas = std::max(maiorNumeroDeLinhas, linhas.size());
    // The tallest column sets the height for the whole row. With a minimum of 12, a text 8 high
    // needs 11 and gets 12, while a text 40 high gets 43.
    const double altura = std::max(AlturaMinimaItem(settings),
                                   AlturaDeLinhas(font, static_cast<int>(maiorNumeroDeLinhas)) + kFolgaVerticalItem);

    Band band{"rlbItens", BandKind::Detail, altura, {}};
    // The shading applies to odd indices, so the first row, index 0, stays white.
    Desenho d(band);
    // Shading goes behind the texts and covers the whole grown row.
    if (settings.AlternaCoresProdutos && indice % 2 == 1) d.Preenchimento(0, 0, kLarguraQuadro, altura, kCinzaLinha);
    // The dividers run the full height of the row, so that those of stacked rows join into
    // unbroken lines.
    for (double x : kColunasItens)
        d.LinhaV(x, 0, altura);
    d.LinhaH(0, kColunasItens[std::size(kColunasItens) - 1], altura);
    for (int i = 0; i < NumeroColunas; ++i) {
        auto& texto = colunas[static_cast<std::size_t>(i)];
        // An empty column has no first line to measure, so it must be skipped before front() is
        // called below.
        if (texto.empty()) continue;
        const double alturaTexto = AlturaDeLinhas(font, static_cast<int>(texto.size()));
        // The box height comes from the normal font, even when the text is then set in a smaller
        // one.
        const QRectF caixa = caixaDoTexto(i, alturaTexto);
        // A single-line value wider than its cell shrinks, keeping its baseline band: no digit is lost.
        const auto fonte = texto.size() == 1 ? FonteQueCabe(font, texto.front(), caixa.width()) : font;
        d.Adicionar(CriarTexto(caixa, std::move(texto), fonte, alinhamento(i), VAlign::Top));
    }
    return band;
}

} // namespace

// Measuring, wrapping and drawing of the rows share this font; a different size in one of them
// would make row heights and texts disagree.
FontSpec FonteItens() {
    return fontes::Sans(8);
}

// Settings below 13 all give 12, so 5 gives 12, while 20 gives 20.
double AlturaMinimaItem(const RendererSettings& settings) {
    return settings.EspacoEntreProdutos < 13 ? 12.0 : settings.EspacoEntreProdutos;
}

Band CabecalhoItens(const DadosDanfe& dados, int pagina) {
    Band band{"rlbCabecalhoItens", BandKind::ColumnHeader, kAlturaCabecalho, {}};
    Desenho d(band);
    d.Titulo(1, 0, TituloItens(pagina));
    // The grey goes in first, so that the frame, dividers and captions lie on top of it.
    d.Preenchimento(0, kTopoLinhaCabecalho, kLarguraQuadro, kAlturaCabecalho - kTopoLinhaCabecalho, kCinzaTitulo);
    d.Quadro(0, kTopoLinhaCabecalho, kLarguraQuadro, kAlturaCabecalho - kTopoLinhaCabecalho);
    // Starts at 1 because the frame already draws the left edge, and stops before the IPI rate,
    // whose divider covers only the lower half and is drawn below.
    for (int i = 1; i < AliqIpi; ++i)
        d.LinhaV(coluna(i).x0, kTopoLinhaCabecalho, kAlturaCabecalho);
    d.LinhaH(690, kLarguraQuadro, kMeioAliquotas);
    d.LinhaV(714, kMeioAliquotas, kAlturaCabecalho);
    legendasDaTabela(d, dados);
    return band;
}

// Gives one band however high it grows; an item that may be higher than the space left goes
// through LinhasDeItem.
Band LinhaDeItem(const LinhaItem& item, int indice, const RendererSettings& settings) {
    return bandaDaLinha(linhasDasColunas(item), indice, settings);
}

// Splits an item into rows by taking the same number of lines off the front of every column until
// none is left. With room for 6 lines, a description of 14 gives rows of 6, 6 and 2; one-line
// values appear only in the first.
std::vector<Band> LinhasDeItem(const LinhaItem& item, int indice, const RendererSettings& settings,
                               double alturaMaxima) {
    auto colunas = linhasDasColunas(item);
    // At least one line is taken per round, or the loop below would never end when alturaMaxima is
    // too small for a line. In that case the row comes out higher than alturaMaxima.
    const int cabem = std::max(1, static_cast<int>((alturaMaxima - kFolgaVerticalItem) / AlturaLinha(FonteItens())));
    std::vector<Band> partes;
    while (true) {
        ColunasDeTexto parte(NumeroColunas);
        bool resta = false;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            auto& linhas = colunas[i];
            const auto n = std::min(linhas.size(), static_cast<std::size_t>(cabem));
            parte[i].assign(linhas.begin(), linhas.begin() + static_cast<std::ptrdiff_t>(n));
            linhas.erase(linhas.begin(), linhas.begin() + static_cast<std::ptrdiff_t>(n));
            // One column with lines left is enough to ask for another row; columns already used up
            // stay empty in it.
            resta = resta || !linhas.empty();
        }
        // Every part gets the item's own index, so all of them have the same shading. An item
        // without text still yields one row.
        partes.push_back(bandaDaLinha(std::move(parte), indice, settings));
        if (!resta) return partes;
    }
}

} // namespace gondar::danfe
