#pragma once
// Which rows of the listing belong to an invoice found cancelled at import, for the grid's colour and the warning
// at a count. Read again whenever the listing opens; a row is matched by its identity and its number.
#include "store/import/ImportedInvoices.h"
#include "store/listing/ProductListing.h"

#include <optional>
#include <string>
#include <vector>

namespace gondar::store {

class CancelledRows {
public:
    // Reads the cancelled invoices again; a failed read keeps what was read before.
    void refresh(ImportedInvoices& invoices);
    // The number of the cancelled invoice that `row` of `listing` belongs to.
    std::optional<std::string> invoiceOf(const ProductListing& listing, int row) const;

private:
    std::vector<CancelledRange> ranges_;
};

} // namespace gondar::store
