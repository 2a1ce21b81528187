#pragma once
// The divergence report on A4 pages of the page model: per invoice its divergent rows and sums, then the overall
// sums, with the column heading repeated on every page. Drawn and written like the DANFe, by our own PDF writer.
#include "danfe/layout/PageModel.h"
#include "store/report/Divergences.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gondar::danfe {

// `geradoEm` is the date and time printed under the title.
std::vector<Page> PaginasDivergencias(const store::DivergenceReport& report, const std::string& geradoEm);

void GravarDivergenciasPdf(const store::DivergenceReport& report, const std::string& geradoEm,
                           const std::filesystem::path& arquivo);

} // namespace gondar::danfe
