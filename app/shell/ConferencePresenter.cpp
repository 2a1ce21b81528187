/*
 * Turns what the conference and the listing report into the balance label, an information box and
 * log lines. Counts are confirmed from the default quantity box, and the outcome decides whether
 * the label is refreshed or the counted callback runs. The blind flag acts in two places: it stops
 * the invoiced quantity from being copied into that box, and it replaces the balance with the bare
 * count.
 */
#include "app/shell/ConferencePresenter.h"

#include "store/platform/WorkingSet.h"

namespace gondar::app {
namespace {

constexpr std::string_view kDefaultQuantity = "edtDefault";
constexpr std::string_view kBalance = "lbSaldo";

} // namespace

void ConferencePresenter::confirmCount() {
    // NoRow leads to nothing at all; any outcome other than NoRow and NotSaved runs the callback,
    // if one is set.
    const store::Confirmation confirmation = conference_.confirmCount(view_.text(kDefaultQuantity));
    if (confirmation == store::Confirmation::NotSaved)
        refreshBalance(); // the typed count stays pending; the label shows it cannot be read
    else if (confirmation != store::Confirmation::NoRow && counted)
        counted();
}

void ConferencePresenter::confirmFromGrid() {
    if (listing_.currentRow() < 0) return;
    try {
        // Must come before confirmCount, which reads this box: an invoiced quantity of 12 is
        // written here and then confirmed as the default.
        if (!blind_) view_.setText(kDefaultQuantity, conference_.invoicedText());
        confirmCount();
    } catch (const std::exception&) {
        // Silent like the confirmation itself: an Enter on the grid never opens a box in the middle of counting.
    }
}

void ConferencePresenter::refreshBalance() {
    // Pending events run first, so the balance is read after whatever they change.
    view_.processMessages();
    if (blind_) return showCountOnly();
    const store::Balance balance = conference_.balance();
    using State = store::Balance::State;
    std::string text;
    switch (balance.state) {
    case State::Unreadable:
        text = "SALDO";
        break;
    case State::Over:
        text = "SOBRA  = " + balance.difference;
        break;
    case State::Short:
        text = "FALTA = " + balance.difference;
        break;
    case State::Exact:
        text = "SALDO OK = " + balance.difference;
        break;
    }
    view_.setText(kBalance, text);
    // Green is for an exact balance alone; numbers that cannot be read show red, like a
    // difference.
    view_.setFontColor(kBalance, balance.state == State::Exact ? kBalanceGreen : kBalanceRed);
}

void ConferencePresenter::showCountOnly() {
    const std::string count = listing_.currentRow() < 0 ? std::string() : listing_.fieldText("pQTDConf");
    // A count of spaces alone is treated as none: "  " shows CONTADO, while "5" shows CONTADO = 5.
    view_.setText(kBalance, count.find_first_not_of(" ") == std::string::npos ? "CONTADO" : "CONTADO = " + count);
    view_.setFontColor(kBalance, kBalanceBlind);
}

void ConferencePresenter::markCurrent() {
    if (const auto failure = conference_.markCurrent()) app::logError(view_, *failure);
}

void ConferencePresenter::markAllMatching() {
    if (const auto failure = conference_.markAllMatching()) app::logError(view_, *failure);
}

void ConferencePresenter::showTotal() {
    const std::int64_t amount = conference_.total();
    const store::NumberFormat& format = listing_.format();
    view_.information("R$" + format.grouped(amount, 2) + "\r\nou\r\nR$" + format.grouped(amount, 3));
}

void ConferencePresenter::listInvoices() {
    // Fetched before the first log line, so a failure here leaves no heading without its list.
    const auto numbers = conference_.invoiceNumbers();
    view_.log("");
    view_.log(store::kLogSeparator);
    view_.log("NFe\u00B4s Atendidas:");
    for (const auto& number : numbers)
        view_.log(number);
    view_.log(store::kLogSeparator);
    view_.log("");
    app::workingSetTrim(view_);
}

} // namespace gondar::app
