#include "danfe/layout/AdditionalInfoSplit.h"

#include "danfe/layout/Bands.h"
#include "danfe/layout/Fonts.h"
#include "danfe/layout/TextWrap.h"

#include <cmath>
#include <vector>

namespace gondar::danfe {

namespace {

bool separador(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

std::string semFinalEmBranco(std::string texto) {
    while (!texto.empty() && (separador(texto.back()) || texto.back() == '\t'))
        texto.pop_back();
    return texto;
}

} // namespace

int LinhasQueCabem(const FontSpec& font, double altura) {
    return static_cast<int>(std::floor(altura / AlturaLinha(font) + 1e-9));
}

bool CabeNaArea(const std::string& texto, const FontSpec& font, double largura, double altura) {
    const auto linhas = QuebrarLinhas(semFinalEmBranco(texto), font, largura);
    return static_cast<int>(linhas.size()) <= LinhasQueCabem(font, altura);
}

DivisaoInformacoes DividirInformacoes(const std::string& texto, const FontSpec& font, double largura, double altura) {
    if (CabeNaArea(texto, font, largura, altura)) return {texto, {}};
    std::vector<std::size_t> cortes;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (separador(texto[i])) cortes.push_back(i);
    // Cutting before the last separator again and again stops at the longest beginning that fits; a longer beginning
    // never wraps to fewer lines, so a binary search over the separators finds the same cut.
    std::size_t abaixo = 0;
    std::size_t acima = cortes.size();
    while (abaixo < acima) {
        const std::size_t meio = (abaixo + acima) / 2;
        if (CabeNaArea(texto.substr(0, cortes[meio]), font, largura, altura))
            abaixo = meio + 1;
        else
            acima = meio;
    }
    if (abaixo == 0) return {{}, texto};
    const std::size_t corte = cortes[abaixo - 1];
    return {texto.substr(0, corte), texto.substr(corte + 1)};
}

DivisaoInformacoes DividirInformacoesComplementares(const std::string& texto) {
    return DividirInformacoes(texto, FonteInformacoes(), kLarguraAreaInformacoes, kAlturaAreaInformacoes);
}

} // namespace gondar::danfe
