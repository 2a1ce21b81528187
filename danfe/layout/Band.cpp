/*
 * Builds the contents of a band in coordinates relative to its own corner and later shifts them to
 * a place on the page. The Desenho helpers turn frames, lines and texts into elements and append
 * them to the band through Adicionar, so the elements keep the order of the calls. Single lines
 * shrink to their width, while wrapped text either keeps its font or shrinks to the height of its
 * box. Posicionar comes last, once the band is complete, because it works on a copy.
 */
#include "danfe/layout/Band.h"

#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/layout/TextPlacement.h"
#include "danfe/layout/TextWrap.h"

namespace gondar::danfe {

namespace {

constexpr double kRecuoValor = 5.0; // a value field spans its cell less 10 units
// Captions are indented on the left only, values on both sides.
constexpr double kRecuoLegenda = 3.0;
constexpr double kFolgaBase = 1.0; // keeps descenders off the row's lower line

void mover(Element& element, double dx, double dy) {
    std::visit(
        [dx, dy](auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, BoxElement>) {
                e.rect.translate(dx, dy);
            } else if constexpr (std::is_same_v<T, LineElement>) {
                e.from += QPointF(dx, dy);
                e.to += QPointF(dx, dy);
            } else if constexpr (std::is_same_v<T, TextElement>) {
                e.box.translate(dx, dy);
            } else if constexpr (std::is_same_v<T, BarsElement>) {
                e.area.translate(dx, dy);
                // The bars hold rectangles of their own, so they must move along with the area or
                // the barcode would be torn from its place.
                for (auto& bar : e.bars)
                    bar.translate(dx, dy);
            } else {
                // Any other element type lands here and needs a `rect`; one without it does not
                // compile.
                e.rect.translate(dx, dy);
            }
        },
        element);
}

} // namespace

void Desenho::Quadro(double x, double y, double w, double h) {
    Adicionar(BoxElement{{x, y, w, h}, 1.0, false, kBranco});
}

void Desenho::Preenchimento(double x, double y, double w, double h, Rgb cor) {
    Adicionar(BoxElement{{x, y, w, h}, 0.0, true, cor});
}

void Desenho::LinhaH(double x0, double x1, double y, bool pontilhada) {
    Adicionar(LineElement{{x0, y}, {x1, y}, 1.0, pontilhada});
}

void Desenho::LinhaV(double x, double y0, double y1) {
    Adicionar(LineElement{{x, y0}, {x, y1}, 1.0, false});
}

void Desenho::Rotulo(double x, double y, const std::string& text, const FontSpec& font) {
    if (text.empty()) return;
    const auto cabe = FonteQueCabe(font, text, kLarguraBanda - x);
    // The width is measured in the font already reduced, so the second fitting inside Texto should
    // find nothing left to shrink.
    Texto({x, y, LarguraTexto(cabe, text), AlturaLinha(font)}, text, cabe, HAlign::Left);
}

void Desenho::Legenda(double x, double y, const std::string& text) {
    Rotulo(x, y, text, fontes::Legenda());
}

void Desenho::Titulo(double x, double y, const std::string& text) {
    Rotulo(x, y, text, fontes::TituloSecao());
}

// A line wider than its box shrinks rather than losing its ends; the box keeps its place and height.
void Desenho::Texto(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign, VAlign valign) {
    if (text.empty()) return;
    Adicionar(CriarTexto(box, {text}, FonteQueCabe(font, text, box.width()), halign, valign));
}

int Desenho::TextoQuebrado(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign,
                           VAlign valign) {
    // The font stays as given, so the lines can need more height than the box has; the returned
    // count lets the caller allow for that.
    auto lines = QuebrarLinhas(text, font, box.width());
    // Counted before the lines are moved into the element.
    const int n = static_cast<int>(lines.size());
    if (n > 0) Adicionar(CriarTexto(box, std::move(lines), font, halign, valign));
    return n;
}

int Desenho::TextoQueCabe(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign,
                          VAlign valign) {
    // The lines were broken for the font returned with them, so the two must be used together.
    auto [cabe, lines] = QuebraQueCabe(font, text, box.width(), box.height());
    const int n = static_cast<int>(lines.size());
    if (n > 0) Adicionar(CriarTexto(box, std::move(lines), cabe, halign, valign));
    return n;
}

void Desenho::Valor(double x0, double x1, double base, const std::string& text, HAlign halign, const FontSpec& font) {
    // A cell from 56 to 243 gives a field 177 wide starting at 61. A cell narrower than 10 gets
    // width 0 instead of a negative one.
    const double largura = std::max(0.0, x1 - x0 - 2.0 * kRecuoValor);
    const double altura = AlturaLinha(font);
    // The box is placed upwards from the base: with a base of 40 and a line height of 12 it runs
    // from 27 to 39.
    Texto({x0 + kRecuoValor, base - kFolgaBase - altura, largura, altura}, text, font, halign, VAlign::Bottom);
}

void Desenho::Valor(double x0, double x1, double base, const std::string& text, HAlign halign) {
    Valor(x0, x1, base, text, halign, fontes::Valor());
}

void Desenho::LinhaDeCelulas(double top, double bottom, const std::vector<Celula>& celulas) {
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        const Celula& celula = celulas[i];
        // Each divider stands at the left edge of its cell, so the row's outer edges are left to
        // the caller's frame.
        if (i > 0) LinhaV(celula.x0, top, bottom);
        if (!celula.legenda.empty()) {
            const auto legenda = fontes::Legenda();
            Texto({celula.x0 + kRecuoLegenda, top + 1.0, celula.x1 - celula.x0 - kRecuoLegenda, AlturaLinha(legenda)},
                  celula.legenda, legenda, HAlign::Left);
        }
        // Drawn even without a caption; an empty value adds no element.
        Valor(celula.x0, celula.x1, bottom, celula.valor, celula.alinhamento);
    }
}

PlacedBand Posicionar(const Band& band, double left, double top) {
    // The source band stays untouched and can be placed again at another position.
    PlacedBand placed{band.name, band.kind, top, band.height, band.elements};
    for (auto& element : placed.elements)
        mover(element, left, top);
    return placed;
}

} // namespace gondar::danfe
