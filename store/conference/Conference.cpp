#include "store/conference/Conference.h"

#include "store/db/Dialect.h"
#include "store/listing/CurrencyRounding.h"
#include "store/listing/FieldText.h"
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

Conference::Conference(ProductStore& store, ProductListing& listing) : store_(store), listing_(listing) {}

Confirmation Conference::confirmCount(std::string_view defaultQuantity) {
    // On an open but empty listing the data layer would start and save a new row holding only the default
    // quantity; a count always belongs to an invoiced item, so there is nothing to confirm.
    if (!listing_.isOpen() || listing_.currentRow() < 0) return Confirmation::NoRow;
    try {
        listing_.edit();
        std::string counted = listing_.fieldText(kCounted);
        if (trimmed(counted).empty()) {
            counted = std::string(defaultQuantity);
            listing_.setFieldText(kCounted, counted);
        }
        // Textual on purpose: 5,0 against 5 is not conferred, so the person looks again.
        const bool conferred = trimmed(counted) == trimmed(listing_.fieldText(kInvoiced));
        listing_.setValue("pConferido", conferred);
        listing_.post();
        return conferred ? Confirmation::Conferred : Confirmation::NotConferred;
    } catch (const std::exception&) {
        return Confirmation::NotSaved; // silent by design: the balance shows the count cannot be read
    }
}

std::string Conference::invoicedText() const {
    return listing_.currentRow() < 0 ? std::string() : listing_.fieldText(kInvoiced);
}

Balance Conference::balance() const {
    const NumberFormat& format = listing_.format();
    const auto invoiced = format.parse(listing_.fieldText(kInvoiced));
    const auto counted = format.parse(listing_.fieldText(kCounted));
    if (!invoiced || !counted) return {};
    const double difference = *counted - *invoiced;
    const std::string text = format.general(difference);
    if (difference > 0 || std::isnan(difference)) return {Balance::State::Over, text};
    if (difference < 0) return {Balance::State::Short, text};
    return {Balance::State::Exact, text};
}

std::optional<std::string> Conference::markCurrent() {
    const Value id = listing_.currentRow() >= 0 ? listing_.currentValue("ID") : Value();
    std::optional<std::string> failure;
    try {
        store_.execute("UPDATE produtos SET pConferido = " + store_.dialect().boolean(true) +
                           " WHERE ID = ? AND pQTDConf = pQTD",
                       {id});
    } catch (const std::exception& error) {
        failure = error.what();
    }
    listing_.open("SELECT * FROM produtos WHERE ID = ?", {id});
    return failure;
}

std::optional<std::string> Conference::markAllMatching() {
    std::optional<std::string> failure;
    try {
        store_.execute("UPDATE produtos\nSET pConferido = " + store_.dialect().boolean(true) +
                       "\nWhere pQTDConf = pQTD");
    } catch (const std::exception& error) {
        failure = error.what();
    }
    listing_.open("SELECT * FROM produtos where pConferido = " + store_.dialect().boolean(true) +
                  " OR pQTDConf = pQTD");
    return failure;
}

std::int64_t Conference::total() {
    return totalAmount(store_.total());
}

std::vector<std::string> Conference::invoiceNumbers() {
    std::vector<std::string> numbers;
    for (const auto& row : store_.select("SELECT pNF FROM produtos " + store_.dialect().groupedBy("pNF")))
        numbers.push_back(displayText(row.at(0), {FieldKind::Untyped}, listing_.format()));
    return numbers;
}

} // namespace gondar::store
