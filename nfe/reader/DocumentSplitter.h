#pragma once
// Cuts a loaded text into the texts of its documents: each `nfeProc` (or `procNFe`) through its closing tag, or
// else each bare `NFe`. Both cuts keep one character beyond the closing tag, which the read then ignores.
#include <optional>
#include <string_view>

namespace gondar::nfe {

class DocumentSplitter {
public:
    explicit DocumentSplitter(std::string_view text) : remaining_(text) {}

    // The next document text (a view into the text given), or nothing once no "</NFe>" remains.
    std::optional<std::string_view> next();

private:
    // The first `pattern` at or after the start of the remaining text. The remaining text only ever loses its front,
    // so a position found once stays right until the front passes it: the whole split is one scan per pattern.
    struct CachedSearch {
        std::string_view pattern;
        const char* hit = nullptr;
        bool exhausted = false;
    };
    std::size_t positionOf(CachedSearch& search) const;

    std::string_view remaining_;
    CachedSearch nfeEnd_{"</NFe>"};
    CachedSearch nfeProcEnd_{"</nfeProc>"};
    CachedSearch procNFeEnd_{"</procNFe>"};
};

} // namespace gondar::nfe
