#pragma once
// Amounts rounded to the currency's 4 decimal places as a person reads them: on the shortest decimal text of
// the double, half away from zero. 2.72875 becomes 2.7288 although the nearest double lies just below it.
#include <cstdint>
#include <limits>
#include <optional>

namespace gondar::store {

// The amount in ten-thousandths; nullopt when it is not finite or lies beyond the currency range.
std::optional<std::int64_t> toTenThousandths(double value);

// The amount rounded to 4 decimal places; an amount beyond the currency range is returned as it is.
double roundCurrency(double value);

// The product of two amounts given in ten-thousandths (a quantity and a unit price), in cents: computed exactly and
// rounded once, half away from zero, so -238 × 2.0475 = -487.305 gives -487.31. Nothing when the cents leave 64 bits.
// Inline: the report's writers outside the store use it with nothing of the store linked.
inline std::optional<std::int64_t> productInCents(std::int64_t quantity, std::int64_t unitPrice) {
    // Two 64-bit magnitudes multiply into at most 128 bits; the standard has no such type, the compilers do.
    __extension__ using Wide = unsigned __int128;
    const auto magnitudeOf = [](std::int64_t value) {
        return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    };
    // Ten-thousandths times ten-thousandths are units of 10^-8; a cent is 10^6 of them.
    constexpr Wide kPerCent = 1'000'000;
    const Wide exact = static_cast<Wide>(magnitudeOf(quantity)) * magnitudeOf(unitPrice);
    Wide cents = exact / kPerCent;
    if (exact % kPerCent >= kPerCent / 2) ++cents;
    const bool negative = (quantity < 0) != (unitPrice < 0) && cents != 0;
    const Wide limit = static_cast<Wide>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (cents > limit) return std::nullopt;
    const auto magnitude = static_cast<std::uint64_t>(cents);
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace gondar::store
