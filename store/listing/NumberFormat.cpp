/*
 * Writes and reads numbers with the separators of one QLocale. Output splits a double into decimal
 * digits and an exponent, then lays them out in fixed or scientific form; amounts in
 * ten-thousandths are rounded in integers and grouped. Reading goes the other way: the text is
 * rewritten with a plain point and handed to from_chars.
 */
#include "store/listing/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gondar::store {
namespace {

constexpr int kSignificantDigits = 15;

struct Decimal {
    std::string digits; // significant digits without trailing zeros
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent + 1)
    bool negative = false;
};

// The digits come from to_chars, which ignores the process's numeric locale: a Qt application takes the
// environment's, and printf would write "1,5e+00" under a Portuguese one.
Decimal toDecimal(double value) {
    char buffer[64];
    // In scientific format the precision counts the digits after the point, so one less than the
    // significant digits is asked for.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, kSignificantDigits - 1)
            .ptr;
    *end = '\0';
    Decimal d;
    const char* p = buffer;
    if (*p == '-') d.negative = true, ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    // p stands on the 'e' here; atoi takes the sign and leading zeros after it, so "e+03" gives 3.
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string scientific(const Decimal& d, const std::string& separator) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += separator + d.digits.substr(1);
    return out + "E" + std::to_string(d.exponent);
}

// The exponent places the separator. 0.05 is "5" with exponent -2 and needs one zero after the
// separator; 1200 is "12" with exponent 3 and gets two zeros appended; 1234.5 is "12345" with
// exponent 3 and is split after four digits.
std::string fixed(const Decimal& d, const std::string& separator) {
    std::string out = d.negative ? "-" : "";
    const int integerDigits = d.exponent + 1;
    if (integerDigits <= 0) {
        out += "0" + separator + std::string(static_cast<std::size_t>(-integerDigits), '0') + d.digits;
    } else if (static_cast<std::size_t>(integerDigits) >= d.digits.size()) {
        out += d.digits + std::string(static_cast<std::size_t>(integerDigits) - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(integerDigits)) + separator +
               d.digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string groupDigits(const std::string& digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: "1234567" is split
        // before the 2 and the 5. The test on i keeps "123" from starting with one.
        if (i && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

// The separators are kept as UTF-8 strings and not as single characters, because one may take
// several bytes, as a no-break space does.
NumberFormat::NumberFormat(QLocale locale)
    : locale_(std::move(locale)), decimal_(locale_.decimalPoint().toStdString()),
      group_(locale_.groupSeparator().toStdString()) {}

std::string NumberFormat::general(double value) const {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so it is shown without a sign.
    if (value == 0.0) return "0";
    const Decimal d = toDecimal(value);
    // The exponent is read after rounding to 15 digits: 999999999999999 has exponent 14 and stays
    // fixed, 1000000000000000 has 15 and becomes "1E15".
    if (d.exponent >= kSignificantDigits || std::fabs(value) < 0.00001) return scientific(d, decimal_);
    return fixed(d, decimal_);
}

std::optional<double> NumberFormat::parse(std::string_view text) const {
    text = trimBlanks(text);
    std::string plain; // the same number with '.' as separator, for from_chars
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool digits = false;
    for (; i < text.size() && isDigit(text[i]); ++i) plain += text[i], digits = true;
    if (text.substr(i).starts_with(decimal_)) {
        plain += '.';
        for (i += decimal_.size(); i < text.size() && isDigit(text[i]); ++i) plain += text[i], digits = true;
    }
    // A sign or separator alone is not a number, but digits on either side of the separator are
    // enough.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool exponentDigits = false;
        for (; i < text.size() && isDigit(text[i]); ++i) plain += text[i], exponentDigits = true;
        if (!exponentDigits) return std::nullopt;
    }
    // Anything left over refuses the whole text, such as a group separator, an inner blank or a
    // second decimal separator.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const char* begin = plain.c_str() + (plain[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, plain.c_str() + plain.size(), value);
    // This also refuses what a double cannot hold, such as "1e999".
    if (result.ec != std::errc() || result.ptr != plain.c_str() + plain.size()) return std::nullopt;
    return value;
}

std::string NumberFormat::currency(double value) const { return locale_.toCurrencyString(value).toStdString(); }

std::string NumberFormat::currencyEdit(double value) const {
    // Rounds to ten-thousandths first and then to cents, both half away from zero: 2.345 becomes
    // 23450, then 235 cents.
    const auto units = static_cast<std::int64_t>(std::llround(value * 10000.0));
    const bool negative = units < 0;
    const std::int64_t cents = (std::llabs(units) + 50) / 100;
    std::string text = std::to_string(cents / 100) + decimal_ + (cents % 100 < 10 ? "0" : "") +
                       std::to_string(cents % 100);
    // An amount that rounds to zero loses its minus: -0.001 gives zero cents.
    return negative && cents ? "-" + text : text;
}

std::string NumberFormat::grouped(std::int64_t tenThousandths, int decimals) const {
    // scale is the number of ten-thousandths in one unit of the last decimal kept: 100 for two
    // decimals, 1 for four. decimals has to lie between 0 and 4.
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i) scale *= 10;
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude a
    // signed one cannot hold.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    // With two decimals 12345678 becomes (12345678 + 50) / 100 = 123457, which the divisor 100
    // splits into 1234 and 57.
    const std::uint64_t rounded = (magnitude + static_cast<std::uint64_t>(scale) / 2) / static_cast<std::uint64_t>(scale);
    std::uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    std::string out = groupDigits(std::to_string(rounded / divisor), group_);
    if (decimals > 0) {
        std::string fraction = std::to_string(rounded % divisor);
        // The remainder has lost its leading zeros, so 5 is padded to "05".
        out += decimal_ + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return negative && rounded ? "-" + out : out;
}

} // namespace gondar::store
