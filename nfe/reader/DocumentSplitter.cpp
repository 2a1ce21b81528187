#include "nfe/reader/DocumentSplitter.h"

#include "nfe/reader/TextScan.h"

namespace gondar::nfe {

std::size_t DocumentSplitter::positionOf(CachedSearch& search) const {
    if (search.exhausted) return scan::npos;
    if (search.hit == nullptr || search.hit < remaining_.data()) {
        const std::size_t p = scan::find(remaining_, search.pattern);
        if (p == scan::npos) {
            search.exhausted = true;
            return scan::npos;
        }
        search.hit = remaining_.data() + p;
    }
    return static_cast<std::size_t>(search.hit - remaining_.data());
}

std::optional<std::string_view> DocumentSplitter::next() {
    const std::size_t nfeEnd = positionOf(nfeEnd_);
    if (nfeEnd == scan::npos) return std::nullopt;
    std::size_t wrapperEnd = positionOf(nfeProcEnd_);
    if (wrapperEnd == scan::npos) wrapperEnd = positionOf(procNFeEnd_);
    // The closing tag ("</nfeProc>" and "</procNFe>" have the same length) and one character more.
    const std::size_t cut = wrapperEnd != scan::npos ? wrapperEnd + 10 : nfeEnd + 6;
    const std::string_view document = remaining_.substr(0, cut + 1);
    remaining_ = scan::trim(remaining_.substr(cut));
    return document;
}

} // namespace gondar::nfe
