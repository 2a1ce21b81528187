#pragma once
// GTIN codes as a barcode scanner types them: 8, 12, 13 or 14 digits whose last digit checks the others.
#include <optional>
#include <string>
#include <string_view>

namespace gondar::store {

// Whether `code` is a GTIN-8, -12, -13 or -14 with a right check digit.
bool isValidGtin(std::string_view code);

// The digits a GTIN is matched by: leading zeros dropped, since the same item is written as GTIN-13 or GTIN-14
// with zeros in front. Nothing for a text that is not all digits or holds only zeros.
std::optional<std::string> gtinMatchKey(std::string_view digits);

// The GTIN-13 a case's GTIN-14 (a DUN-14) wraps: the indicator digit 1 to 8 is dropped and the check digit worked
// out again. Nothing for other codes (indicator 0 is the item itself, 9 a variable-measure item).
std::optional<std::string> wrappedGtin13(std::string_view gtin14);

} // namespace gondar::store
