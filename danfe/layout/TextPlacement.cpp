#include "danfe/layout/TextPlacement.h"

#include "danfe/layout/Fonts.h"
#include "danfe/layout/PageGeometry.h"
#include "danfe/layout/TextWrap.h"

namespace gondar::danfe {

namespace {

constexpr double kPassoFonte = 0.25;
constexpr double kMenorFonte = 3.0; // below this no printer shows a digit; the text clips instead

double topoDoBloco(const TextElement& text) {
    const double altura = AlturaDeLinhas(text.font, static_cast<int>(text.lines.size()));
    switch (text.valign) {
    case VAlign::Top:
        return text.box.top();
    case VAlign::Center:
        return text.box.top() + (text.box.height() - altura) / 2.0;
    case VAlign::Bottom:
        return text.box.bottom() - altura;
    }
    return text.box.top();
}

double inicioDaLinha(const TextElement& text, const std::string& line) {
    switch (text.halign) {
    case HAlign::Left:
        return text.box.left();
    case HAlign::Center:
        return text.box.left() + (text.box.width() - LarguraTexto(text.font, line)) / 2.0;
    case HAlign::Right:
        return text.box.right() - LarguraTexto(text.font, line);
    }
    return text.box.left();
}

} // namespace

FontSpec FonteQueCabe(FontSpec font, const std::string& line, double largura) {
    while (font.size > kMenorFonte && LarguraTexto(font, line) > largura + kFolgaDeMedida)
        font.size -= kPassoFonte;
    return font;
}

std::pair<FontSpec, std::vector<std::string>> QuebraQueCabe(FontSpec font, const std::string& text, double largura,
                                                            double altura) {
    auto linhas = QuebrarLinhas(text, font, largura);
    while (font.size > kMenorFonte && AlturaDeLinhas(font, static_cast<int>(linhas.size())) > altura + kFolgaDeMedida) {
        font.size -= kPassoFonte;
        linhas = QuebrarLinhas(text, font, largura);
    }
    return {font, std::move(linhas)};
}

double AlturaDeLinhas(const FontSpec& font, int n) {
    return n <= 0 ? 0.0 : n * AlturaLinha(font);
}

TextElement CriarTexto(const QRectF& box, std::vector<std::string> lines, const FontSpec& font, HAlign halign,
                       VAlign valign) {
    TextElement text;
    text.box = box;
    text.font = font;
    text.halign = halign;
    text.valign = valign;
    text.lines = std::move(lines);
    text.lineHeight = AlturaLinha(font);
    bool excede = AlturaDeLinhas(font, static_cast<int>(text.lines.size())) > box.height() + kFolgaDeMedida;
    for (const auto& line : text.lines)
        excede = excede || LarguraTexto(font, line) > box.width() + kFolgaDeMedida;
    text.clip = excede;
    return text;
}

std::vector<QPointF> OrigensDasLinhas(const TextElement& text) {
    std::vector<QPointF> origens;
    origens.reserve(text.lines.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        origens.push_back(OrigemDaLinha(text, i));
    return origens;
}

QPointF OrigemDaLinha(const TextElement& text, std::size_t line) {
    const double topo = topoDoBloco(text) + static_cast<double>(line) * text.lineHeight;
    return {inicioDaLinha(text, text.lines[line]), topo + Ascendente(text.font)};
}

QPointF OrigemGirada(const TextElement& text) {
    const std::string& line = text.lines.empty() ? std::string() : text.lines.front();
    return {-LarguraTexto(text.font, line) / 2.0, Ascendente(text.font) - AlturaLinha(text.font) / 2.0};
}

} // namespace gondar::danfe
