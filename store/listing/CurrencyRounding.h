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

} // namespace gondar::store
