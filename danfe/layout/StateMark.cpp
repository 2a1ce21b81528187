// The document's state written large and grey across the item area, read at a glance and kept off the barcode.
#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gondar::danfe {

namespace {

constexpr double kMaiorFonte = 72.0;
constexpr double kMenorFonte = 12.0;
constexpr double kInclinacaoMaxima = 40.0;
constexpr double kAproveitamento = 0.9; // the turned text keeps a margin to the area's edges

bool cabeGirado(const FontSpec& font, const std::string& texto, double largura, double altura, double graus) {
    const double rad = graus * std::numbers::pi / 180.0;
    const double l = LarguraTexto(font, texto);
    const double h = AlturaLinha(font);
    return l * std::cos(rad) + h * std::sin(rad) <= largura * kAproveitamento &&
           l * std::sin(rad) + h * std::cos(rad) <= altura * kAproveitamento;
}

} // namespace

Band MarcaDeEstado(const std::string& texto, double largura, double altura) {
    Band band{"marcaEstado", BandKind::Detail, altura, {}};
    if (texto.empty() || largura <= 0 || altura <= 0) return band;
    const double graus = std::min(kInclinacaoMaxima, std::atan2(altura, largura) * 180.0 / std::numbers::pi);
    FontSpec font = fontes::Serif(kMaiorFonte, true);
    while (font.size > kMenorFonte && !cabeGirado(font, texto, largura, altura, graus))
        font.size -= 2.0;
    TextElement marca = CriarTexto({0, 0, largura, altura}, {texto}, font, HAlign::Center, VAlign::Center);
    marca.clip = false;
    marca.angle = graus;
    marca.color = kCinzaMarca;
    band.elements.push_back(std::move(marca));
    return band;
}

} // namespace gondar::danfe
