#pragma once
// How values are written to and read from produtos, so every writer keeps the same stored form.
#include "store/db/Value.h"
#include "store/listing/CurrencyRounding.h"
#include "store/listing/FieldKind.h"

#include <string>
#include <string_view>

namespace gondar::store {

// Removes trailing characters with codes below 33 (blanks, line breaks, tabs); leading ones stay.
std::string trimTrailingControls(std::string_view text);

// The first `maxCharacters` characters of a UTF-8 text.
std::string cutToCharacters(std::string_view utf8, std::size_t maxCharacters);

// The value as it is bound when a row of this field type is saved.
Value toStoredValue(const Value& value, const FieldType& type);

// The value as the listing holds it after reading it from the engine.
Value fromStoredValue(Value value, const FieldType& type);

} // namespace gondar::store
