#pragma once
// A band being built: its elements relative to its own top-left corner, and the drawing helpers every band uses.
#include "danfe/layout/PageModel.h"

#include <string>
#include <vector>

namespace gondar::danfe {

struct Band {
    std::string name;
    BandKind kind = BandKind::Detail;
    double height = 0.0;
    std::vector<Element> elements;
};

inline double somaDasAlturas(const std::vector<Band>& bandas) {
    double total = 0.0;
    for (const auto& band : bandas)
        total += band.height;
    return total;
}

// One cell of a row of the row grid: caption top left, value at the bottom.
struct Celula {
    double x0 = 0.0;
    double x1 = 0.0;
    std::string legenda;
    std::string valor;
    HAlign alinhamento = HAlign::Left;
};

class Desenho {
public:
    explicit Desenho(Band& band) : band_(band) {}

    void Quadro(double x, double y, double w, double h);
    void Preenchimento(double x, double y, double w, double h, Rgb cor);
    void LinhaH(double x0, double x1, double y, bool pontilhada = false);
    void LinhaV(double x, double y0, double y1);

    // A single line at (x, y) as wide as its text, smaller when it would run past the band's width.
    void Rotulo(double x, double y, const std::string& text, const FontSpec& font);
    void Legenda(double x, double y, const std::string& text);
    void Titulo(double x, double y, const std::string& text);

    // A single line in a box; smaller when wider than the box.
    void Texto(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign,
               VAlign valign = VAlign::Top);
    // The text wrapped at the box's width; returns the number of lines.
    int TextoQuebrado(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign,
                      VAlign valign = VAlign::Top);
    // The same, its font smaller until all lines fit the box's height.
    int TextoQueCabe(const QRectF& box, const std::string& text, const FontSpec& font, HAlign halign,
                     VAlign valign = VAlign::Top);

    // A value field of fixed width over the cell x0..x1, its bottom at `base`.
    void Valor(double x0, double x1, double base, const std::string& text, HAlign halign, const FontSpec& font);
    void Valor(double x0, double x1, double base, const std::string& text, HAlign halign);

    // A row of the row grid from top to bottom: dividers between the cells, captions, values.
    void LinhaDeCelulas(double top, double bottom, const std::vector<Celula>& celulas);

    void Adicionar(Element element) { band_.elements.push_back(std::move(element)); }

private:
    Band& band_;
};

// The band moved to a page position: its elements in page coordinates.
PlacedBand Posicionar(const Band& band, double left, double top);

} // namespace gondar::danfe
