#pragma once
// The portrait DANFe of one document as a sequence of A4 pages.
#include "danfe/data/DanfeData.h"
#include "danfe/layout/Band.h"
#include "danfe/layout/PageModel.h"
#include "nfe/model/NFe.h"

#include <vector>

namespace gondar::danfe {

// Header bands on top of every page, titles once on page 1, column headers on every page, the item rows over as
// many pages as they need, the continuation of the additional information after the last item, and the footers
// at the bottom of page 1. Pages are numbered 1..n within the document.
std::vector<Page> LayoutRetrato(const DadosDanfe& dados, const RendererSettings& settings);

std::vector<Page> LayoutRetrato(const nfe::TNFe& nfe, const RendererSettings& settings);

} // namespace gondar::danfe
