#pragma once
// Word wrapping with the form's font measurements.
#include "danfe/layout/PageModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace gondar::danfe {

// The lines a box of the given width shows: CR LF, CR and LF start new lines, words wrap at blanks, and a word wider
// than the box is broken between characters. Blanks at a wrap are dropped; an empty text gives no line.
std::vector<std::string> QuebrarLinhas(std::string_view utf8, const FontSpec& font, double largura);

} // namespace gondar::danfe
