#pragma once
// Conversions of field texts (Windows-1252, as found between the tags) to the value types of the document.
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"

#include <cstdint>
#include <string_view>

namespace gondar::nfe {

// The whole text as a signed 32-bit number (leading spaces and a sign allowed); anything else throws
// ConvertError("'<text>' is not a valid integer value").
std::int32_t parseWholeInteger(std::string_view text);

// An integer field: only the digits 0-9 count (signs, points and spaces are dropped); no digits, or a number beyond
// the 32-bit range, gives 0.
std::int32_t integerField(std::string_view text);

// A decimal field: "." and "," both mark decimals and only the last one counts, so "1.050,00" and "1,050.00" are
// 1050. An empty text or one that is not a number gives `fallback`.
double decimalField(std::string_view text, double fallback = 0);

// A decimal field held as Currency (rounded to 1/10,000); a number beyond the Currency range gives 0 like any
// other number that does not convert.
Currency currencyField(std::string_view text);

// "YYYY-MM-DD" (anything after the tenth character ignored); empty gives 0.
TDateTime dateField(std::string_view text);

// "YYYY-MM-DDThh:mm:ss" with any zone suffix ignored, or "DD/MM/YYYY hh:mm:ss"; empty gives 0. A non-numeric part
// throws ConvertError (except the seconds, which then count as 0); an impossible date or time throws
// std::invalid_argument("Invalid argument to date encode" / "... time encode").
TDateTime dateTimeField(std::string_view text);

// "hh:mm:ss"; empty gives 0.
TDateTime timeField(std::string_view text);

} // namespace gondar::nfe
