#include "nfe/reader/DocumentPreparation.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/TextScan.h"

namespace gondar::nfe {

std::string xmlOriginal(std::string_view ansiDocument) {
    if (declaresUtf8(ansiDocument)) return ansiToUtf8(ansiDocument);
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string body = ansiToUtf8(ansiDocument);
    std::string original;
    original.reserve(kDeclaration.size() + body.size());
    return original.append(kDeclaration).append(body);
}

bool holdsSignature(std::string_view text) {
    return scan::findIgnoringCase(text, "<signature") != scan::npos;
}

std::string preparedDocument(std::string_view ansiDocument) {
    std::string text = decodeNfeText(std::string(ansiDocument));
    replaceDocumentReferences(text);
    removeDefaultNamespace(text);
    return text;
}

} // namespace gondar::nfe
