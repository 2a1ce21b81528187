#include "nfe/reader/DocumentSplitter.h"

#include "nfe/reader/TextScan.h"

namespace gondar::nfe {

namespace {

constexpr std::string_view kClosingTags[] = {"</NFe>", "</nfeProc>", "</procNFe>"};

} // namespace

void DocumentSplitter::refresh() {
    std::string_view patterns[3];
    std::size_t which[3];
    std::size_t count = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (!exhausted_[i] && (hits_[i] == nullptr || hits_[i] < remaining_.data())) {
            patterns[count] = kClosingTags[i];
            which[count++] = i;
        }
    if (count == 0) return;
    std::size_t found[3];
    scan::findEach(remaining_, std::span(patterns, count), std::span(found, count));
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = which[k];
        exhausted_[i] = found[k] == scan::npos;
        hits_[i] = exhausted_[i] ? nullptr : remaining_.data() + found[k];
    }
}

std::size_t DocumentSplitter::positionOf(std::size_t which) const {
    const char* hit = hits_[which];
    return hit == nullptr ? scan::npos : static_cast<std::size_t>(hit - remaining_.data());
}

std::optional<std::string_view> DocumentSplitter::next() {
    refresh();
    const std::size_t nfeEnd = positionOf(kNFe);
    if (nfeEnd == scan::npos) return std::nullopt;
    std::size_t wrapperEnd = positionOf(kNfeProc);
    if (wrapperEnd == scan::npos) wrapperEnd = positionOf(kProcNFe);
    // The closing tag ("</nfeProc>" and "</procNFe>" have the same length) and one character more.
    const std::size_t cut = wrapperEnd != scan::npos ? wrapperEnd + 10 : nfeEnd + 6;
    const std::string_view document = remaining_.substr(0, cut + 1);
    remaining_ = scan::trim(remaining_.substr(cut));
    return document;
}

} // namespace gondar::nfe
