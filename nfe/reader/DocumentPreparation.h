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

// The text without its comments, and with each CDATA section turned into the same characters escaped, so that
// neither can hold markup the reader would take for a tag. References are left for each field to resolve.
std::string withoutCommentsOrCdata(std::string_view text);

// The text the reader scans: decoded as a load decodes, comments and CDATA sections dealt with as above, the NF-e
// default namespace declaration removed. Character references stay: each field resolves its own.
std::string preparedDocument(std::string_view ansiDocument);

} // namespace gondar::nfe
