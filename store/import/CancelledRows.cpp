/*
 * Matches listing rows against the ranges cached by refresh; until that has run, no row matches.
 */
#include "store/import/CancelledRows.h"

namespace gondar::store {

void CancelledRows::refresh(ImportedInvoices& invoices) {
    // No result, as inside an open transaction, leaves the earlier ranges in place.
    if (auto ranges = invoices.cancelledRanges()) ranges_ = std::move(*ranges);
}

std::optional<std::string> CancelledRows::invoiceOf(const ProductListing& listing, int row) const {
    if (ranges_.empty() || row < 0 || row >= listing.rowCount()) return std::nullopt;
    const int idColumn = listing.findColumn("ID"), numberColumn = listing.findColumn("pNF");
    if (idColumn < 0 || numberColumn < 0) return std::nullopt;
    const Value& id = listing.value(row, idColumn);
    const Value& number = listing.value(row, numberColumn);
    if (!id.isInteger() || !number.isText()) return std::nullopt;
    // Both must match: for ids 10 to 12 of number 55, a row with id 11 and number 56 does not.
    for (const CancelledRange& range : ranges_)
        if (id.integer() >= range.firstId && id.integer() <= range.lastId && number.text() == range.number)
            return range.number;
    return std::nullopt;
}

} // namespace gondar::store
