/*
 * Widens numbers to double; integers beyond 2^53 in magnitude may round.
 */
#include "store/db/Value.h"

namespace gondar::store {

double Value::asDouble() const {
    if (isInteger()) return static_cast<double>(integer());
    if (isReal()) return real();
    return 0.0;
}

} // namespace gondar::store
