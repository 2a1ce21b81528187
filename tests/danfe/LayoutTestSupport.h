#pragma once
// Helpers of the layout, painter and PDF tests: documents from the scenario fixtures, and lookups in laid-out pages.
#include "danfe/data/DanfeData.h"
#include "danfe/layout/PageModel.h"
#include "nfe/model/NFe.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace gondar::danfe::testing {

// The settings the program starts with, for the tests that need no others.
inline const RendererSettings kSettings;

inline std::filesystem::path fixtureDanfe(const std::string& name) {
    return gondar::testing::fixturesDir() / "danfe" / name;
}

inline nfe::TNFe lerFixture(const std::string& name) {
    nfe::TNotasFiscais notas;
    if (!notas.LoadFromFile(fixtureDanfe(name).string())) throw std::runtime_error("fixture not loaded: " + name);
    return notas[0].NFe;
}

inline std::vector<const PlacedBand*> bandas(const Page& page, const std::string& name) {
    std::vector<const PlacedBand*> found;
    for (const auto& band : page.bands)
        if (band.name == name) found.push_back(&band);
    return found;
}

inline const PlacedBand* banda(const Page& page, const std::string& name) {
    const auto found = bandas(page, name);
    return found.empty() ? nullptr : found.front();
}

inline int contarBandas(const std::vector<Page>& pages, const std::string& name) {
    int n = 0;
    for (const auto& page : pages)
        n += static_cast<int>(bandas(page, name).size());
    return n;
}

template <typename T> std::vector<const T*> elementos(const PlacedBand& band) {
    std::vector<const T*> found;
    for (const auto& element : band.elements)
        if (const auto* e = std::get_if<T>(&element)) found.push_back(e);
    return found;
}

// Every line of every text of the band, in drawing order.
inline std::vector<std::string> textos(const PlacedBand& band) {
    std::vector<std::string> lines;
    for (const auto* text : elementos<TextElement>(band))
        lines.insert(lines.end(), text->lines.begin(), text->lines.end());
    return lines;
}

inline bool temTexto(const PlacedBand& band, const std::string& line) {
    const auto lines = textos(band);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The text element holding exactly this line, or null.
inline const TextElement* textoCom(const PlacedBand& band, const std::string& line) {
    for (const auto* text : elementos<TextElement>(band))
        if (std::find(text->lines.begin(), text->lines.end(), line) != text->lines.end()) return text;
    return nullptr;
}

} // namespace gondar::danfe::testing
