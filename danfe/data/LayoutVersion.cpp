#include "danfe/data/LayoutVersion.h"

#include <cmath>

namespace gondar::danfe {

namespace {
// Versions are read from texts like "4.00"; compare them with a margin far below their two decimals.
constexpr double kMargin = 1e-6;
} // namespace

bool VersaoAPartirDe400(const nfe::TNFe& nfe) {
    return nfe.infNFe.versao >= 4.0 - kMargin;
}

bool Versao200(const nfe::TNFe& nfe) {
    return std::fabs(nfe.infNFe.versao - 2.0) < kMargin;
}

} // namespace gondar::danfe
