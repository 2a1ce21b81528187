#pragma once
// Amounts rounded to the currency's 4 decimal places as a person reads them: on the shortest decimal text of
// the double, half away from zero. 2.72875 becomes 2.7288 although the nearest double lies just below it.
#include <cstdint>
#include <optional>

namespace gondar::store {

// The amount in ten-thousandths; nullopt when it is not finite or lies beyond the currency range.
std::optional<std::int64_t> toTenThousandths(double value);

// The amount rounded to 4 decimal places; an amount beyond the currency range is returned as it is.
double roundCurrency(double value);

// The product of two amounts given in ten-thousandths (a quantity and a unit price), in cents: computed exactly and
// rounded once, half away from zero, so -238 × 2.0475 = -487.305 gives -487.31. Nothing when the cents leave 64 bits.
std::optional<std::int64_t> productInCents(std::int64_t quantity, std::int64_t unitPrice);

} // namespace gondar::store
