#include "nfe/reader/DocumentPreparation.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/fast/TextScan.h"

namespace gondar::nfe {

std::string xmlOriginal(std::string_view ansiDocument) {
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string original;
    if (!declaresUtf8(ansiDocument)) original.append(kDeclaration);
    appendAnsiAsUtf8(original, ansiDocument);
    return original;
}

bool holdsSignature(std::string_view text) {
    return scan::findIgnoringCase(text, "<signature") != scan::npos;
}

std::string withoutCommentsOrCdata(std::string_view text) {
    constexpr std::string_view kCommentStart = "<!--", kCommentEnd = "-->";
    constexpr std::string_view kCdataStart = "<![CDATA[", kCdataEnd = "]]>";
    std::string out;
    std::size_t read = 0;
    for (std::size_t open = text.find("<!"); open != std::string_view::npos; open = text.find("<!", read)) {
        const std::string_view rest = text.substr(open);
        const bool comment = rest.starts_with(kCommentStart);
        if (!comment && !rest.starts_with(kCdataStart)) {
            out.append(text.substr(read, open + 2 - read));
            read = open + 2;
            continue;
        }
        if (out.capacity() == 0) out.reserve(text.size());
        out.append(text.substr(read, open - read));
        const std::size_t contentStart = open + (comment ? kCommentStart : kCdataStart).size();
        const std::size_t close = text.find(comment ? kCommentEnd : kCdataEnd, contentStart);
        const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
        if (!comment) // the section's characters as escaped text: none of them can open or close a tag any more
            for (const char c : text.substr(contentStart, contentEnd - contentStart))
                out.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string_view(&c, 1));
        read = close == std::string_view::npos ? text.size() : close + 3; // both closers have three characters
    }
    if (read == 0) return std::string(text);
    out.append(text.substr(read));
    return out;
}

std::string preparedDocument(std::string_view ansiDocument) {
    std::string text = withoutCommentsOrCdata(decodeNfeText(std::string(ansiDocument)));
    removeDefaultNamespace(text);
    return text;
}

} // namespace gondar::nfe
