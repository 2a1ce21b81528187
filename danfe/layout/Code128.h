#pragma once
// Code 128 barcodes as bars of the page model. The symbol comes from zint; the page holds only rectangles.
#include "danfe/layout/PageModel.h"

#include <string>
#include <vector>

namespace gondar::danfe {

// The modules of the symbol, left to right (true is a bar), quiet zones excluded. An all-digit content of even
// length is encoded in subset C throughout; digits mixed with upper-case letters take the fewest symbol
// characters, subset C for runs of digit pairs and B for the rest. Empty when there is nothing to encode or zint
// refuses the content.
std::vector<bool> ModulosCode128(const std::string& conteudo);

// The bars of the symbol spread evenly over the area less a quiet zone at each side.
BarsElement CodigoDeBarras128(const std::string& conteudo, const QRectF& area, double zonaSilenciosa);

} // namespace gondar::danfe
