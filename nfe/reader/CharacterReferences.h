#pragma once
// Character references in NF-e text: the table applied to a whole document before it is read, and the smaller set
// (plus hexadecimal references and CDATA) applied to each text field.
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

// Replaces every reference of the table, each in all its occurrences, in table order.
void replaceDocumentReferences(std::string& text);

// Deletes every ` xmlns="http://www.portalfiscal.inf.br/nfe"`, so that `NFe` and its wrappers carry no attribute.
void removeDefaultNamespace(std::string& text);

// A text field as found between its tags, made readable: with "<![CDATA[" only the first "<![CDATA[" and the first
// "]]>" go; otherwise "&amp;", "&lt;", "&gt;", "&quot;", "&#39;" are replaced in that order, then each "&#x..;"
// becomes one character per pair of hex digits (its digits when they are not hex) and each decimal "&#ddd;" the
// character it numbers (Windows-1252, "?" when the code page lacks it). The result is trimmed.
std::string fieldText(std::string_view raw);

} // namespace gondar::nfe
