/*
 * Converts values between the form the listing holds and the form bound to the database, by column
 * kind. NULL passes through both ways. Text found in a Float, Currency or Boolean column is
 * written as it is, but every text read back loses its trailing blanks and control characters.
 */
#include "store/listing/Representation.h"

#include <cmath>
#include <limits>

namespace gondar::store {

std::string trimTrailingControls(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 33) --end;
    return std::string(text.substr(0, end));
}

std::string cutToCharacters(std::string_view utf8, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only lead bytes count and the cut
        // never splits a character: "ação" with a limit of 2 gives "aç", which is 3 bytes.
        const bool continuation = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
        if (!continuation && characters++ == maxCharacters) return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

namespace {

Value currencyValue(double amount) {
    // Rounding comes before the whole-number test. The bound lies under 2^53, so the cast to an
    // integer is exact and cannot overflow.
    const double rounded = roundCurrency(amount);
    // The engine keeps a whole currency amount as an integer (12.0 is stored as 12).
    if (std::trunc(rounded) == rounded && std::fabs(rounded) < 9.0e15) return Value(static_cast<std::int64_t>(rounded));
    return Value(rounded);
}

Value textValue(const Value& value, std::size_t maxLength) {
    if (!value.isText()) return value;
    // A maxLength of 0 means no limit. The cut precedes the trim because it can expose a blank:
    // "ab cd" cut to 3 is "ab ", stored as "ab".
    const std::string cut = maxLength ? cutToCharacters(value.text(), maxLength) : value.text();
    return Value(trimTrailingControls(cut));
}

} // namespace

Value toStoredValue(const Value& value, const FieldType& type) {
    if (value.isNull()) return value;
    switch (type.kind) {
    case FieldKind::Text:
        return textValue(value, type.maxLength);
    case FieldKind::Float:
        return value.isText() ? value : Value(value.asDouble());
    case FieldKind::Currency:
        return value.isText() ? value : currencyValue(value.asDouble());
    case FieldKind::Boolean:
        return value.isText() ? value : Value(value.asDouble() != 0.0);
    default:
        return value.isText() ? Value(trimTrailingControls(value.text())) : value;
    }
}

Value fromStoredValue(Value value, const FieldType& type) {
    if (value.isText()) return Value(trimTrailingControls(value.text()));
    if (value.isNull()) return value;
    switch (type.kind) {
    case FieldKind::Float:
        return Value(value.asDouble());
    case FieldKind::Currency:
        // A whole amount comes back from the engine as the integer 12 and is held as the double
        // 12.0 again.
        return Value(roundCurrency(value.asDouble()));
    case FieldKind::Boolean:
        return Value(value.asDouble() != 0.0);
    default:
        return value;
    }
}

} // namespace gondar::store
