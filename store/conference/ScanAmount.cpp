#include "store/conference/ScanAmount.h"

#include <charconv>
#include <cmath>

namespace gondar::store {
namespace {

// Scanned units held by a count: whole, or with the four decimals an invoice's quantities have, so the rounding of
// the count to its shown digits is taken back before the next one is added.
double scannedUnits(double count, const ScanAmount& amount) {
    const double units = count * amount.denominator / amount.numerator;
    return std::round(units * 1e6) / 1e6;
}

double moved(double count, const ScanAmount& amount, double direction) {
    if (amount.commercial()) return shownDigits(count + direction * amount.units);
    const double units = scannedUnits(count, amount) + direction * amount.units;
    return shownDigits(units * amount.numerator / amount.denominator);
}

} // namespace

double shownDigits(double value) {
    if (!std::isfinite(value)) return value;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    double shown = value;
    std::from_chars(text, written.ptr, shown);
    return shown == 0 ? 0 : shown; // no negative zero
}

double ScanAmount::inCommercialUnits() const {
    return shownDigits(units * numerator / denominator);
}

double addedTo(double count, const ScanAmount& amount) {
    return moved(count, amount, 1);
}

double takenFrom(double count, const ScanAmount& amount) {
    return moved(count, amount, -1);
}

} // namespace gondar::store
