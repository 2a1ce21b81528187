#include "nfe/reader/DocumentSplitter.h"

#include "nfe/reader/fast/TextScan.h"

namespace gondar::nfe {

namespace {

constexpr std::string_view kClosingTags[] = {"</NFe>", "</nfeProc>", "</procNFe>"};
constexpr std::string_view kWrapperStarts[] = {"<nfeProc", "<procNFe"};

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
    for (std::size_t i = 0; i < 2; ++i)
        if (!openingExhausted_[i] && (openings_[i] == nullptr || openings_[i] < remaining_.data())) {
            const std::size_t p = scan::find(remaining_, kWrapperStarts[i]);
            openingExhausted_[i] = p == scan::npos;
            openings_[i] = openingExhausted_[i] ? nullptr : remaining_.data() + p;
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

std::size_t DocumentSplitter::openingOf(std::size_t which) const {
    const char* hit = openings_[which];
    return hit == nullptr ? scan::npos : static_cast<std::size_t>(hit - remaining_.data());
}

std::optional<std::string_view> DocumentSplitter::next() {
    refresh();
    const std::size_t nfeEnd = positionOf(kNFe);
    if (nfeEnd == scan::npos) return std::nullopt;
    // A wrapper counts only when it opens before this NFe ends, and it ends at its own closing tag: the closing tag
    // of a later document's wrapper does not pull a document (and the protocol of another invoice) into one with it.
    const bool procNFeFirst = openingOf(1) < openingOf(0);
    const std::size_t wrapperStart = procNFeFirst ? openingOf(1) : openingOf(0);
    const std::size_t wrapperEnd = positionOf(procNFeFirst ? kProcNFe : kNfeProc);
    const bool wrapped = wrapperStart < nfeEnd && wrapperEnd != scan::npos && wrapperEnd > nfeEnd;
    // The closing tag ("</nfeProc>" and "</procNFe>" have the same length) and one character more.
    const std::size_t cut = wrapped ? wrapperEnd + 10 : nfeEnd + 6;
    const std::string_view document = remaining_.substr(0, cut + 1);
    remaining_ = scan::trim(remaining_.substr(cut));
    return document;
}

} // namespace gondar::nfe
