#pragma once
// Several documents joined into one page sequence, each numbering its own pages.
#include "danfe/data/RendererSettings.h"
#include "danfe/layout/Band.h"
#include "danfe/layout/PageModel.h"
#include "nfe/model/NotasFiscais.h"

#include <vector>

namespace gondar::danfe {

// The pages of `somente` when given, else of every document of the collection in order. Page::documentIndex is
// the document's position in the collection; Page::number and Page::count restart with each document.
std::vector<Page> MontarSequencia(const nfe::TNotasFiscais& notas, const RendererSettings& settings,
                                  const nfe::TNFe* somente = nullptr);

} // namespace gondar::danfe
