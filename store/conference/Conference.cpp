#include "store/conference/Conference.h"

#include "store/db/Dialect.h"
#include "store/listing/CurrencyRounding.h"
#include "store/listing/FieldText.h"
#include "store/platform/WorkingSet.h"
#include "store/text/Trimmed.h"

#include <cmath>

namespace gondar::store {
namespace {

constexpr std::string_view kCounted = "pQTDConf";
constexpr std::string_view kInvoiced = "pQTD";

// The sum as a currency amount; a sum beyond the currency range cannot be shown as one.
std::int64_t totalAmount(const Value& total) {
    if (total.isNull()) return 0;
    const auto amount = toTenThousandths(total.asDouble());
    if (!amount) throw std::runtime_error("O total dos produtos está fora da faixa de valores monetários");
    return *amount;
}

} // namespace

Conference::Conference(ProductStore& store, ProductListing& listing, View& view)
    : store_(store), listing_(listing), view_(view) {}

void Conference::confirmCount() {
    // On an open but empty listing the data layer would start and save a new row holding only the default
    // quantity; a count always belongs to an invoiced item, so there is nothing to confirm.
    if (!listing_.isOpen() || listing_.currentRow() < 0) return;
    try {
        listing_.edit();
        std::string counted = listing_.fieldText(kCounted);
        if (trimmed(counted).empty()) {
            counted = view_.text("edtDefault");
            listing_.setFieldText(kCounted, counted);
        }
        // Textual on purpose: 5,0 against 5 is not conferred, so the person looks again.
        const bool conferred = trimmed(counted) == trimmed(listing_.fieldText(kInvoiced));
        listing_.setValue("pConferido", conferred);
        listing_.post();
    } catch (...) {
        refreshBalance(); // the typed count stays pending; the label shows it cannot be read
    }
}

void Conference::confirmFromGrid() {
    try {
        if (listing_.currentRow() < 0) return;
        view_.setText("edtDefault", listing_.fieldText(kInvoiced));
        confirmCount();
    } catch (...) {
    }
}

void Conference::refreshBalance() {
    view_.processMessages();
    const NumberFormat& format = listing_.format();
    const auto invoiced = format.parse(listing_.fieldText(kInvoiced));
    const auto counted = format.parse(listing_.fieldText(kCounted));
    if (!invoiced || !counted) {
        showBalance("SALDO", kBalanceRed);
        return;
    }
    const double difference = *counted - *invoiced;
    const std::string text = format.general(difference);
    if (difference > 0 || std::isnan(difference))
        showBalance("SOBRA  = " + text, kBalanceRed);
    else if (difference < 0)
        showBalance("FALTA = " + text, kBalanceRed);
    else
        showBalance("SALDO OK = " + text, kBalanceGreen);
}

void Conference::showBalance(std::string_view text, Rgb color) {
    view_.setText("lbSaldo", text);
    view_.setFontColor("lbSaldo", color);
}

void Conference::markCurrent() {
    const Value id = listing_.currentRow() >= 0 ? listing_.currentValue("ID") : Value();
    try {
        store_.execute("UPDATE produtos SET pConferido = " + store_.dialect().boolean(true) +
                           " WHERE ID = ? AND pQTDConf = pQTD",
                       {id});
    } catch (const std::exception& error) {
        logError(view_, error.what());
    }
    listing_.open("SELECT * FROM produtos WHERE ID = ?", {id});
}

void Conference::markAllMatching() {
    try {
        store_.execute("UPDATE produtos\nSET pConferido = " + store_.dialect().boolean(true) +
                       "\nWhere pQTDConf = pQTD");
    } catch (const std::exception& error) {
        logError(view_, error.what());
    }
    listing_.open("SELECT * FROM produtos where pConferido = " + store_.dialect().boolean(true) +
                  " OR pQTDConf = pQTD");
}

void Conference::showTotal() {
    const Value total = store_.total();
    const std::int64_t amount = totalAmount(total);
    const NumberFormat& format = listing_.format();
    view_.information("R$" + format.grouped(amount, 2) + "\r\nou\r\nR$" + format.grouped(amount, 3));
}

void Conference::listInvoices() {
    const auto groups = store_.select("SELECT pNF FROM produtos " + store_.dialect().groupedBy("pNF"));
    view_.log("");
    view_.log(kLogSeparator);
    view_.log("NFe\u00B4s Atendidas:");
    for (const auto& row : groups)
        view_.log(displayText(row.at(0), {FieldKind::Untyped}, listing_.format()));
    view_.log(kLogSeparator);
    view_.log("");
    workingSetTrim(view_);
}

} // namespace gondar::store
