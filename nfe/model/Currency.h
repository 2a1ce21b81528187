#pragma once
// Fixed-point money: a signed 64-bit count of 1/10,000 units, so amounts add up without binary drift.
#include <compare>
#include <cstdint>
#include <string>

namespace gondar::nfe {

class Currency {
public:
    static constexpr std::int64_t UnitsPerOne = 10'000;

    constexpr Currency() = default;

    // A value holding exactly `units` ten-thousandths.
    static constexpr Currency fromUnits(std::int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }

    // Rounds to the nearest 1/10,000, ties to even. The double is taken by its shortest decimal form, so a value
    // read from the text 0.00025 is the tie it looks like. Throws std::overflow_error("Currency value out of range")
    // for NaN, infinities and magnitudes beyond the 64-bit range.
    static Currency fromDouble(double value);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / static_cast<double>(UnitsPerOne); }

    // Exact decimal text with a "." and always four decimals, e.g. "-12.3400".
    std::string toString() const;

    constexpr auto operator<=>(const Currency&) const = default;

    constexpr Currency operator+(Currency other) const { return fromUnits(units_ + other.units_); }
    constexpr Currency operator-(Currency other) const { return fromUnits(units_ - other.units_); }
    constexpr Currency operator-() const { return fromUnits(-units_); }
    constexpr Currency& operator+=(Currency other) {
        units_ += other.units_;
        return *this;
    }
    constexpr Currency& operator-=(Currency other) {
        units_ -= other.units_;
        return *this;
    }

private:
    std::int64_t units_ = 0;
};

} // namespace gondar::nfe
