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

// The text with the white space inside its tags tidied: none before '>', "/>" or around '=', one space where
// there was any between a tag's name and its attributes; quoted values stay as written. "<det\r\n  nItem = '2' >"
// becomes "<det nItem='2'>", "</xProd >" becomes "</xProd>", so the searches for tag text find every tag.
std::string withTagsTidied(std::string text);

// withoutCommentsOrCdata, then withTagsTidied: what a load does to the whole text before it is split into
// documents, so that neither a comment nor white space in a tag can cut a document in the wrong place.
std::string cleanedMarkup(std::string_view text);

// The text the reader scans: decoded as a load decodes, its markup cleaned as above, the NF-e default namespace
// declaration removed. Character references stay: each field resolves its own.
std::string preparedDocument(std::string_view ansiDocument);

} // namespace gondar::nfe
