/*
 * Turns a column's declared SQL type into the field kind and text length the listing works with.
 * The declaration is upper-cased and matched by prefix, so its letter case and what follows the
 * type name do not affect the kind. A declaration that matches no prefix becomes Untyped.
 */
#include "store/listing/FieldKind.h"

#include <algorithm>
#include <cctype>

namespace gondar::store {
namespace {

constexpr std::size_t kUnboundedTextLength = 32767;

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

std::size_t lengthInParentheses(std::string_view type) {
    const auto open = type.find('(');
    if (open == std::string_view::npos) return kUnboundedTextLength;
    std::size_t length = 0;
    for (auto i = open + 1; i < type.size() && std::isdigit(static_cast<unsigned char>(type[i])); ++i)
        length = length * 10 + static_cast<std::size_t>(type[i] - '0');
    // A length of zero means no limit was given: "VARCHAR(MAX)" stops at the M with 0 and gets the
    // unbounded length, while "VARCHAR(10)" counts 1, then 10.
    return length ? length : kUnboundedTextLength;
}

} // namespace

FieldType fieldTypeFromDeclaration(std::string_view declaredType) {
    const std::string type = upper(declaredType);
    if (type.starts_with("VARCHAR") || type.starts_with("CHAR") || type.starts_with("TEXT"))
        return {FieldKind::Text, lengthInParentheses(type)};
    if (type.starts_with("FLOAT") || type.starts_with("REAL") || type.starts_with("DOUBLE")) return {FieldKind::Float};
    if (type.starts_with("CURRENCY")) return {FieldKind::Currency};
    if (type.starts_with("BOOLEAN")) return {FieldKind::Boolean};
    if (type.starts_with("INTEGER") || type.starts_with("INT")) return {FieldKind::Integer};
    return {FieldKind::Untyped};
}

} // namespace gondar::store
