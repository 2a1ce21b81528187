#pragma once
// Cuts a loaded text into the texts of its documents: each `nfeProc` (or `procNFe`) through its closing tag, or
// else each bare `NFe` (also when a wrapper follows it). Both cuts keep one character beyond the closing tag, which
// the read then ignores.
#include <optional>
#include <string_view>

namespace gondar::nfe {

class DocumentSplitter {
public:
    explicit DocumentSplitter(std::string_view text) : remaining_(text) {}

    // The next document text (a view into the text given), or nothing once no "</NFe>" remains.
    std::optional<std::string_view> next();

private:
    // The first of each closing tag at or after the start of the remaining text. The remaining text only ever loses
    // its front, so a position found stays right until the front passes it, and a tag not found is never found
    // again: the tags whose position went stale are searched for together, in one pass.
    void refresh();
    std::size_t positionOf(std::size_t which) const;
    std::size_t openingOf(std::size_t which) const;

    std::string_view remaining_;
    static constexpr std::size_t kNFe = 0, kNfeProc = 1, kProcNFe = 2;
    const char* hits_[3] = {};
    bool exhausted_[3] = {};
    // The first "<nfeProc" and "<procNFe", kept the same way.
    const char* openings_[2] = {};
    bool openingExhausted_[2] = {};
};

} // namespace gondar::nfe
