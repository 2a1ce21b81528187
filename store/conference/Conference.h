#pragma once
// The conference of received goods: confirm the counted quantity of the current row, the balance of that row,
// marking rows conferred, and the two summaries (total value, invoice numbers).
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::store {

// Counted minus invoiced for the current row.
struct Balance {
    enum class State { Unreadable, Over, Short, Exact };
    State state = State::Unreadable;
    std::string difference; // in the general number format of the listing; empty when unreadable
    bool operator==(const Balance&) const = default;
};

// What confirming a count did.
enum class Confirmation {
    NoRow,        // no current row: nothing to confirm
    NotSaved,     // the count could not be read or stored; the row stays in editing with what was typed
    Conferred,    // stored, and the count's text is the invoiced quantity's
    NotConferred, // stored, and it is not
};

class Conference {
public:
    Conference(ProductStore& store, ProductListing& listing);

    // Confirms the count of the current row: what the counted field holds, or `defaultQuantity` when it is blank.
    // Conferred only when the two texts are the same (5,0 against 5 is not). Errors are not thrown: NotSaved.
    Confirmation confirmCount(std::string_view defaultQuantity);
    // The invoiced quantity of the current row as the listing shows it; empty without a current row.
    std::string invoicedText() const;
    // The balance of the current row, from the texts the listing shows (a count typed and not yet saved included).
    Balance balance() const;
    // "CHECAR": marks the current row conferred when its stored count equals the invoiced quantity, then lists
    // that row alone. The update's error message, if it failed (the listing is opened all the same).
    std::optional<std::string> markCurrent();
    // "ATUALIZAR SITUAÇÃO": marks every row whose stored count equals the invoiced quantity, then lists the
    // conferred rows. The update's error message, if it failed.
    std::optional<std::string> markAllMatching();
    // "Total Prod.": the value of the whole table in ten-thousandths; throws when it is beyond the currency range.
    std::int64_t total();
    // "NFe's atendidas": the invoice numbers present in the table, in the engine's group order.
    std::vector<std::string> invoiceNumbers();

private:
    ProductStore& store_;
    ProductListing& listing_;
};

} // namespace gondar::store
