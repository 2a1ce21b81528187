#pragma once
// Where the lines of a text element stand: shared by the layout (to size bands) and the painter (to draw), so both
// agree to the fraction of a unit.
#include "danfe/layout/PageModel.h"

#include <QPointF>

#include <string>
#include <utility>
#include <vector>

namespace gondar::danfe {

// A text element of the given lines, with the font's line step; it clips when some line is wider or the lines are
// taller than the box.
TextElement CriarTexto(const QRectF& box, std::vector<std::string> lines, const FontSpec& font, HAlign halign,
                       VAlign valign);

// The font, made smaller step by step until the single line fits the width: a value never loses a character.
FontSpec FonteQueCabe(FontSpec font, const std::string& line, double largura);
// The font, made smaller until the text wrapped at the width fits the height; returns the font and its lines.
std::pair<FontSpec, std::vector<std::string>> QuebraQueCabe(FontSpec font, const std::string& text, double largura,
                                                            double altura);

// The height that n lines of the font take.
double AlturaDeLinhas(const FontSpec& font, int n);

// The baseline origin of every line of the element.
std::vector<QPointF> OrigensDasLinhas(const TextElement& text);
// The baseline origin of one line of it.
QPointF OrigemDaLinha(const TextElement& text, std::size_t line);
// For a turned text: the baseline origin of its line in a frame centred on the box and turned by its angle.
QPointF OrigemGirada(const TextElement& text);

} // namespace gondar::danfe
