#pragma once
// The conference of received goods: confirm the counted quantity of the current row, show the balance,
// mark rows conferred, and the two summaries (total value, invoice numbers).
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/view/View.h"

namespace gondar::store {

inline constexpr Rgb kBalanceRed{255, 0, 0};
inline constexpr Rgb kBalanceGreen{0, 128, 0};

class Conference {
public:
    Conference(ProductStore& store, ProductListing& listing, View& view);

    // Confirms the count of the current row; errors are swallowed, leaving the row in editing.
    void confirmCount();
    // Grid double-click and Enter: the invoiced quantity becomes the default, then the count is confirmed.
    void confirmFromGrid();
    // Shows SOBRA, FALTA or SALDO OK for the current row, or SALDO when the numbers cannot be read.
    void refreshBalance();
    // "CHECAR": marks the current row conferred when its stored count equals the invoiced quantity.
    void markCurrent();
    // "ATUALIZAR SITUAÇÃO": marks every row whose stored count equals the invoiced quantity.
    void markAllMatching();
    // "Total Prod.": the value of the whole table in an information box.
    void showTotal();
    // "NFe's atendidas": the invoice numbers present in the table, in the log panel.
    void listInvoices();

private:
    void showBalance(std::string_view text, Rgb color);

    ProductStore& store_;
    ProductListing& listing_;
    View& view_;
};

} // namespace gondar::store
