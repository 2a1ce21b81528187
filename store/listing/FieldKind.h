#pragma once
// How the listing treats a column, derived from its declared type.
#include <cstddef>
#include <string>
#include <string_view>

namespace gondar::store {

enum class FieldKind { Text, Float, Currency, Boolean, Integer, Untyped };

struct FieldType {
    FieldKind kind = FieldKind::Untyped;
    std::size_t maxLength = 0; // in characters, for Text
};

// "VARCHAR(10)" is text of 10 characters; a bare VARCHAR takes up to 32,767.
FieldType fieldTypeFromDeclaration(std::string_view declaredType);

} // namespace gondar::store
