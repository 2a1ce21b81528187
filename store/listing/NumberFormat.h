#pragma once
// Numbers as the system's regional settings write and read them (decimal separator, currency format).
#include <QLocale>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gondar::store {

class NumberFormat {
public:
    explicit NumberFormat(QLocale locale);

    // General format: up to 15 significant digits, no grouping, the locale's decimal separator (2.5 -> "2,5").
    std::string general(double value) const;

    // Reads a number: optional blanks, optional sign, digits, at most one decimal separator, optional exponent.
    // No digit grouping. Empty or malformed text gives nothing.
    std::optional<double> parse(std::string_view text) const;

    // The locale's currency format, for display.
    std::string currency(double value) const;
    // Fixed point with two decimals and no currency sign, for editing.
    std::string currencyEdit(double value) const;

    // An amount in 1/10,000 units, grouped by thousands with `decimals` decimals, rounded half away from zero
    // ("###,###,##0.00").
    std::string grouped(std::int64_t tenThousandths, int decimals) const;

    const QLocale& locale() const { return locale_; }
    std::string decimalSeparator() const { return decimal_; }

private:
    QLocale locale_;
    std::string decimal_;
    std::string group_;
};

} // namespace gondar::store
