#pragma once
// What one scan adds to a count, in exact steps: a unit, a tax unit worth qCom / qTrib of the commercial unit (one
// unit of a box of ten adds 0,1 box), a case of such units, or a label's count of any of them. Counts are stored as
// the numbers they show: every result is rounded to the 15 significant digits the window shows, and a count made of
// tax units is worked out again from the whole number of tax units it holds, so ten scans of 0,1 make exactly 1 and
// three scans of a third make exactly 1 again, with no error carried from scan to scan.
namespace gondar::store {

struct ScanAmount {
    double units = 1;       // how many were scanned (a label's count)
    double numerator = 1;   // one of them is numerator / denominator commercial units
    double denominator = 1;

    bool commercial() const { return numerator == denominator; }
    // The commercial units this amount adds, rounded as a count is.
    double inCommercialUnits() const;
};

// `count` with the amount added, or taken back.
double addedTo(double count, const ScanAmount& amount);
double takenFrom(double count, const ScanAmount& amount);

// `value` as the 15 significant digits the general number format shows.
double shownDigits(double value);

} // namespace gondar::store
