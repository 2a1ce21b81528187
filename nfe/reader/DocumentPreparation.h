#pragma once
// What happens to one document's text (Windows-1252) before it is read.
#include <string>
#include <string_view>

namespace gondar::nfe {

// The text kept as NotaFiscal::XMLOriginal (UTF-8): the document as it stands when it declares UTF-8, otherwise the
// same text behind a UTF-8 declaration.
std::string xmlOriginal(std::string_view ansiDocument);

// True when the text holds a signature element ("<signature" in any letter case).
bool holdsSignature(std::string_view text);

// The text the reader scans: decoded as a load decodes, character references replaced, the NF-e default namespace
// declaration removed.
std::string preparedDocument(std::string_view ansiDocument);

} // namespace gondar::nfe
