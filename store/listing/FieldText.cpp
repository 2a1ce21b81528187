/*
 * Converts between a field's value and its text, by the column's kind. The display and edit forms
 * go from value to text; typed text goes back through valueFromText, which throws
 * FieldConversionError with the text in quotes when the kind cannot take it.
 */
#include "store/listing/FieldText.h"

#include "store/text/Trimmed.h"

#include <algorithm>
#include <charconv>

namespace gondar::store {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                  std::tolower(static_cast<unsigned char>(y)); });
}

Value integerFromText(std::string_view text) {
    const auto digits = trimmed(text);
    std::int64_t value = 0;
    // from_chars reads a minus sign but not a plus, so a leading plus is stepped over first.
    const auto result = std::from_chars(digits.data() + (digits.starts_with('+') ? 1 : 0),
                                        digits.data() + digits.size(), value);
    // The whole text must be consumed: "12x" would otherwise pass as 12.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        throw FieldConversionError(quoted(text) + " is not a valid integer value");
    return Value(value);
}

} // namespace

std::string displayText(const Value& value, const FieldType& type, const NumberFormat& format) {
    if (value.isNull()) return "";
    // Text is shown unchanged even in a numeric or boolean column, before the kind is looked at.
    if (value.isText()) return value.text();
    switch (type.kind) {
    case FieldKind::Currency:
        return format.currency(value.asDouble());
    case FieldKind::Boolean:
        return value.asDouble() != 0.0 ? "True" : "False";
    case FieldKind::Float:
        return format.general(value.asDouble());
    default:
        return value.isInteger() ? std::to_string(value.integer()) : format.general(value.real());
    }
}

std::string editText(const Value& value, const FieldType& type, const NumberFormat& format) {
    if (type.kind == FieldKind::Currency && !value.isNull() && !value.isText())
        return format.currencyEdit(value.asDouble());
    return displayText(value, type, format);
}

Value valueFromText(std::string_view text, const FieldType& type, const NumberFormat& format) {
    // This comes before the blank check, so an emptied text field becomes an empty string and not
    // NULL, and typed blanks are kept.
    if (type.kind == FieldKind::Text || type.kind == FieldKind::Untyped) return Value(std::string(text));
    if (trimmed(text).empty()) return Value();
    switch (type.kind) {
    case FieldKind::Float:
    case FieldKind::Currency:
        // The number follows the locale of the format: under a decimal comma "2,5" gives 2.5.
        if (const auto number = format.parse(text)) return Value(*number);
        throw FieldConversionError(quoted(text) + " não é um número válido");
    case FieldKind::Boolean:
        if (equalsIgnoringCase(trimmed(text), "True")) return Value(true);
        if (equalsIgnoringCase(trimmed(text), "False")) return Value(false);
        throw FieldConversionError(quoted(text) + " não é um valor lógico válido (True ou False)");
    default:
        return integerFromText(text);
    }
}

} // namespace gondar::store
