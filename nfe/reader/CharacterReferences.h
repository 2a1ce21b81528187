#pragma once
// Character references in NF-e text: the named table, and the smaller set (plus numeric references and CDATA) of
// a text field. Both apply to each field's text once it is cut out of the document, never to the document itself,
// so escaped markup in a text never acts as a tag.
#include <span>
#include <string>
#include <string_view>

namespace gondar::nfe {

struct CharacterReference {
    std::string_view reference;
    char character; // Windows-1252
};

// The document table, in the order it is applied: "&amp;" first, so "&amp;lt;" ends as "<".
std::span<const CharacterReference> documentReferences();

// Replaces every reference of the table, each in all its occurrences, in table order ("&amp;" alone first, then the
// rest in one pass).
void replaceDocumentReferences(std::string& text);

// Deletes every ` xmlns="http://www.portalfiscal.inf.br/nfe"`, so that `NFe` and its wrappers carry no attribute.
void removeDefaultNamespace(std::string& text);

// A text field as found between its tags, made readable: with "<![CDATA[" only the first "<![CDATA[" and the first
// "]]>" go; otherwise "&amp;", "&lt;", "&gt;", "&quot;", "&#39;" are replaced in that order, then each numeric
// reference, "&#ddd;" or "&#xhh..;", becomes the character it numbers (Windows-1252, a look-alike or "?" when the
// code page lacks it) in one pass; "&#x" with what are not hex digits gives those characters. The result is trimmed.
std::string fieldText(std::string_view raw);

// A field's text as cut out of a prepared document: the named table first (which a document always went through,
// so an escaped reference such as "&amp;amp;" reads as one level), then fieldText.
std::string documentFieldText(std::string_view raw);

} // namespace gondar::nfe
