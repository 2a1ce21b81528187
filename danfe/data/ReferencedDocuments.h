#pragma once
// The referenced documents (ide/NFref) as one running text for the additional information.
#include "danfe/data/RendererSettings.h"
#include "nfe/model/NFe.h"

#include <string>

namespace gondar::danfe {

// Each referenced document as a label and its detail in parentheses; a label already present in the text is not
// repeated ("NFe Ref.:(k1), (k2)"), and the text ends with a line break. Empty without references.
std::string ManterDocreferenciados(const nfe::TNFe& nfe, const RendererSettings& settings);

} // namespace gondar::danfe
