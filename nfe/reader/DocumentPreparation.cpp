#include "nfe/reader/DocumentPreparation.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/TextScan.h"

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

std::string preparedDocument(std::string_view ansiDocument) {
    std::string text = decodeNfeText(std::string(ansiDocument));
    replaceDocumentReferences(text);
    removeDefaultNamespace(text);
    return text;
}

} // namespace gondar::nfe
