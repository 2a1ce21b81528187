#pragma once
// The conference on the "NFe" tab: the default quantity (edtDefault), the balance label (lbSaldo) in red or green,
// "CHECAR", "ATUALIZAR SITUAÇÃO", "Total Prod." and "NFe's atendidas".
#include "app/shell/View.h"
#include "store/conference/Conference.h"
#include "store/listing/ProductListing.h"

#include <functional>

namespace gondar::app {

inline constexpr app::Rgb kBalanceRed{255, 0, 0};
inline constexpr app::Rgb kBalanceGreen{0, 128, 0};
// The count alone, in a blind count: neither colour of a difference.
inline constexpr app::Rgb kBalanceBlind{0, 0, 128};

class ConferencePresenter {
public:
    ConferencePresenter(app::View& view, store::Conference& conference, const store::ProductListing& listing)
        : view_(view), conference_(conference), listing_(listing) {}

    // Double-click on the counted field: confirms its count, or the default quantity when it is blank. Silent.
    void confirmCount();
    // Grid double-click and Enter: the invoiced quantity becomes the default, then the count is confirmed. Silent.
    void confirmFromGrid();
    // SOBRA, FALTA or SALDO OK for the current row, or SALDO when the numbers cannot be read; after every save and
    // move of the listing, and every change of the code field.
    void refreshBalance();
    void markCurrent();
    void markAllMatching();
    void showTotal();
    void listInvoices();
    // In a blind count the balance label shows the count only, and the grid's Enter and double-click confirm the
    // count typed (or the default) without copying the invoiced quantity into the default.
    void setBlind(bool blind) { blind_ = blind; }

    // Runs after every count stored, for the warning on a row of a cancelled invoice.
    std::function<void()> counted;

private:
    void showCountOnly();

    app::View& view_;
    store::Conference& conference_;
    const store::ProductListing& listing_;
    bool blind_ = false;
};

} // namespace gondar::app
