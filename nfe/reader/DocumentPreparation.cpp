#include "nfe/reader/DocumentPreparation.h"

#include "nfe/reader/AnsiDecoding.h"
#include "nfe/reader/CharacterReferences.h"
#include "nfe/reader/TextScan.h"
#include "nfe/text/Cp1252.h"

namespace gondar::nfe {

std::string xmlOriginal(std::string_view ansiDocument) {
    if (declaresUtf8(ansiDocument))
        return text::cp1252ToUtf8(ansiDocument);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text::cp1252ToUtf8(ansiDocument);
}

bool holdsSignature(std::string_view text) { return scan::findIgnoringCase(text, "<signature") != scan::npos; }

std::string preparedDocument(std::string_view ansiDocument) {
    std::string text = decodeNfeText(std::string(ansiDocument));
    replaceDocumentReferences(text);
    removeDefaultNamespace(text);
    return text;
}

} // namespace gondar::nfe
