/*
 * Encodes a text as Code 128 with zint and turns the row of modules into bar rectangles.
 * ModulosCode128 returns one flag per module, true for a dark one, and CodigoDeBarras128 spreads
 * them over the area between two quiet zones. When encoding fails the list is empty, and the
 * element keeps its area and content but has no bars.
 */
#include "danfe/layout/Code128.h"

#include <zint.h>

#include <memory>

namespace gondar::danfe {

namespace {

// Symbols from ZBarcode_Create must go back through ZBarcode_Delete; as the deleter this also
// covers the early returns.
struct LiberarSimbolo {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// encoded_data packs eight modules per byte, the lowest bit first.
bool modulo(const zint_symbol& symbol, int column) {
    // Column 10 is bit 2 of byte 1.
    return ((symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1) != 0;
}

} // namespace

std::vector<bool> ModulosCode128(const std::string& conteudo) {
    if (conteudo.empty()) return {};
    std::unique_ptr<zint_symbol, LiberarSimbolo> symbol(ZBarcode_Create());
    if (!symbol) return {};
    symbol->symbology = BARCODE_CODE128; // picks subset C by itself for runs of digits
    symbol->show_hrt = 0;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(conteudo.data()),
                                   static_cast<int>(conteudo.size()));
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol.
    if (rc >= ZINT_ERROR || symbol->rows < 1) return {};
    std::vector<bool> modules(static_cast<std::size_t>(symbol->width));
    for (int column = 0; column < symbol->width; ++column)
        modules[static_cast<std::size_t>(column)] = modulo(*symbol, column);
    return modules;
}

BarsElement CodigoDeBarras128(const std::string& conteudo, const QRectF& area, double zonaSilenciosa) {
    BarsElement element;
    element.area = area;
    element.content = conteudo;
    const auto modules = ModulosCode128(conteudo);
    // Also keeps the division below from dividing by zero.
    if (modules.empty()) return element;
    // The area has to be wider than both quiet zones together, or the modules get no positive
    // width.
    const double larguraModulo = (area.width() - 2.0 * zonaSilenciosa) / static_cast<double>(modules.size());
    const double inicio = area.left() + zonaSilenciosa;
    std::size_t i = 0;
    while (i < modules.size()) {
        if (!modules[i]) {
            ++i;
            continue;
        }
        // Neighbouring dark modules become one rectangle, so no seam can show between them: dark,
        // dark, light, dark gives a bar two modules wide and one of a single module.
        const std::size_t primeiro = i;
        while (i < modules.size() && modules[i])
            ++i;
        element.bars.emplace_back(inicio + static_cast<double>(primeiro) * larguraModulo, area.top(),
                                  static_cast<double>(i - primeiro) * larguraModulo, area.height());
    }
    return element;
}

} // namespace gondar::danfe
