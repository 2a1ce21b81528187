#pragma once
// Splitting the additional information between the INFORMAÇÕES COMPLEMENTARES area and the continuation band.
#include "danfe/layout/PageModel.h"

#include <string>

namespace gondar::danfe {

struct DivisaoInformacoes {
    std::string area;        // the whole lines that fit the area
    std::string continuacao; // empty when everything fits
};

// How many whole lines of the font fit a height.
int LinhasQueCabem(const FontSpec& font, double altura);

// Whether a text wrapped at the width fits the height in whole lines (trailing blanks and line breaks aside).
bool CabeNaArea(const std::string& texto, const FontSpec& font, double largura, double altura);

// The text fits whole, or it is cut just before a blank, CR or LF: the longest such beginning that fits goes to
// the area and what follows the cut character goes on. A text without any of them goes whole to the continuation.
DivisaoInformacoes DividirInformacoes(const std::string& texto, const FontSpec& font, double largura, double altura);

// The split with the area of the DADOS ADICIONAIS box.
DivisaoInformacoes DividirInformacoesComplementares(const std::string& texto);

} // namespace gondar::danfe
