/*
 * Turns one parsed JSON value into the database value for a named column, or throws. restoredValue
 * lets null through, asks kindOf whether the column holds text, and hands the rest to textValue or
 * numberValue, which convert what fits and call refuse for what does not. A misfit value ends in a
 * runtime_error, an unknown column in a logic_error.
 */
#include "store/maintenance/RestoredValue.h"

#include "store/ProductSchema.h"
#include "store/listing/FieldKind.h"

#include <stdexcept>

namespace gondar::store {
namespace {

FieldKind kindOf(std::string_view column) {
    for (const auto& c : kProductColumns)
        if (c.name == column) return fieldTypeFromDeclaration(c.declaredType).kind;
    throw std::logic_error("coluna desconhecida: " + std::string(column));
}

[[noreturn]] void refuse(std::string_view column, std::size_t row, const char* given, const char* expected) {
    throw std::runtime_error("Arquivo de backup inválido: a linha " + std::to_string(row) + " traz na coluna " +
                             std::string(column) + " " + given + " onde se espera " + expected +
                             "; nada foi restaurado");
}

// Called for values a converter turned down. Null is handled earlier and both converters accept
// numbers, so the default case stands for Structure.
const char* described(const JsonScalar& json) {
    switch (json.kind) {
    case JsonScalar::Kind::Boolean:
        return "um valor lógico";
    case JsonScalar::Kind::Text:
        return "um texto";
    default:
        return "um objeto ou uma lista";
    }
}

// A server's text keeps nothing after a NUL character, the file would keep all of it.
Value textValue(std::string_view column, const JsonScalar& json, std::size_t row) {
    switch (json.kind) {
    case JsonScalar::Kind::Text:
        if (json.text.find('\0') != std::string::npos) refuse(column, row, "um caractere nulo (\\u0000)", "um texto");
        return Value(json.text);
    case JsonScalar::Kind::Integer:
        return Value(std::to_string(json.integer));
    case JsonScalar::Kind::Unsigned:
        return Value(std::to_string(json.unsignedInteger));
    // The file's own spelling is kept: 1.50 stays "1.50", where a string made from the double
    // could differ.
    case JsonScalar::Kind::Real:
        return Value(json.text);
    default:
        refuse(column, row, described(json), "um texto");
    }
}

Value numberValue(std::string_view column, const JsonScalar& json, std::size_t row) {
    switch (json.kind) {
    case JsonScalar::Kind::Integer:
        return Value(json.integer);
    case JsonScalar::Kind::Unsigned:
        // A double has 53 significant bits, so 18446744073709551615 becomes 2^64 here.
        return Value(static_cast<double>(json.unsignedInteger));
    case JsonScalar::Kind::Real: // finite: the parser refuses a number beyond a double's range
        return Value(json.real);
    // Boolean columns come here too, so true and false are refused for them and a number is
    // required.
    default:
        refuse(column, row, described(json), "um número");
    }
}

} // namespace

Value restoredValue(std::string_view column, const JsonScalar& json, std::size_t row) {
    if (json.kind == JsonScalar::Kind::Null) return Value();
    if (kindOf(column) == FieldKind::Text) return textValue(column, json, row);
    return numberValue(column, json, row);
}

} // namespace gondar::store
