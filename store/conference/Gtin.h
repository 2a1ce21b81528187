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

} // namespace gondar::store
