#pragma once
// The value a restored column takes from one JSON value of bak.json, checked against the column's kind alike on
// every engine: a value the file's engine would keep and a server would refuse is refused before anything changes.
#include "store/db/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gondar::store {

// One JSON value as the reader met it; objects and arrays by their kind alone.
struct JsonScalar {
    enum class Kind { Null, Boolean, Integer, Unsigned, Real, Text, Structure };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    std::string text; // a text's value; a real number as the file spells it
};

// The value of restored column `column` in backup row `row` (counted from 1). A text column takes texts and
// numbers (as the file spells them), a number column numbers; NULL fits both. Anything else throws a
// message naming the row and the column.
Value restoredValue(std::string_view column, const JsonScalar& json, std::size_t row);

} // namespace gondar::store
