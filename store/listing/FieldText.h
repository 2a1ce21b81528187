#pragma once
// The texts a field shows and the values typed texts become.
#include "store/db/Value.h"
#include "store/listing/FieldKind.h"
#include "store/listing/NumberFormat.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace gondar::store {

// A typed text that the field cannot take, e.g. "'abc' não é um número válido".
class FieldConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the grid and the detail fields show: general numbers, the currency format, "True"/"False", "" for NULL.
std::string displayText(const Value& value, const FieldType& type, const NumberFormat& format);

// What an edit shows while the field is edited (currency without its sign).
std::string editText(const Value& value, const FieldType& type, const NumberFormat& format);

// The value a typed text stands for; an empty text clears a non-text field to NULL.
Value valueFromText(std::string_view text, const FieldType& type, const NumberFormat& format);

} // namespace gondar::store
