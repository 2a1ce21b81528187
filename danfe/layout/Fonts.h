#pragma once
// The faces of the DANFe and their measurements. Liberation Serif and Liberation Sans stand in for Times New Roman
// and Arial (same advance widths); they are loaded from their files so that every machine lays out alike.
#include "danfe/layout/PageModel.h"

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace gondar::danfe {

inline constexpr const char* kPastaFontesLiberation = "/usr/share/fonts/truetype/liberation";

// Loads the Liberation files once (needs a QGuiApplication); false when some file is missing, in which case the
// system's substitutes for the family names are used.
bool CarregarFontesDanfe();

// The Qt font for a spec on a device of the given resolution: its pixel size on that device equals the spec's
// size in units, so a painter scaled by dpi/96 draws it at its true size.
QFont FonteQt(const FontSpec& spec, double deviceDpi = 96.0);

// Measurements in units, independent of any output device.
double LarguraTexto(const FontSpec& spec, std::string_view utf8);
double LarguraTexto(const FontSpec& spec, const QString& text);
// The width a PDF viewer gives the text: its advances added, without kerning. For the Liberation faces, whose pairs
// only ever tighten, never less than LarguraTexto, so a text that fits by it fits on paper and on screen.
double LarguraPorAvancos(const FontSpec& spec, std::string_view utf8);
double Ascendente(const FontSpec& spec);
double Descendente(const FontSpec& spec);
double AlturaLinha(const FontSpec& spec); // ascent plus descent: the step between wrapped lines

// Font sizes used on the form.
namespace fontes {
FontSpec Legenda();        // box captions: 7 px
FontSpec TituloSecao();    // section titles: 8 px bold
FontSpec Valor();          // field values: 8 pt
FontSpec ValorDuplicata(); // duplicate numbers, dates and values: 9 px
FontSpec Serif(double units, bool bold = false);
FontSpec Sans(double units, bool bold = false);
} // namespace fontes

} // namespace gondar::danfe
