/*
 * Compares a label's lot and expiry with the lots an invoice lists for the item. checkLot looks
 * for the lot by name and, once found, compares expiries as ISO text. It returns nothing when they
 * agree or cannot be compared, else a mismatch with a readable reason.
 */
#include "store/conference/LotCheck.h"

#include "store/report/Divergences.h"

#include <QString>
#include <cstdio>

namespace gondar::store {
namespace {

std::string isoOf(const LabelDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// A label's date without its day stands for its whole month.
bool sameExpiry(const LabelDate& label, const std::string& invoice) {
    // A label for May 2026 without a day reads 2026-05-00, so only its first seven characters,
    // 2026-05, are compared.
    const std::string read = isoOf(label);
    return label.day == 0 ? invoice.substr(0, 7) == read.substr(0, 7) : invoice == read;
}

// Lots are printed by people and suppliers alike: letters in any case are the same lot.
bool sameLot(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string lotList(const std::vector<ItemLot>& lots) {
    std::string list;
    for (const auto& lot : lots)
        list += (list.empty() ? "" : ", ") + lot.lot;
    return list;
}

} // namespace

std::optional<LotMismatch> checkLot(const std::vector<ItemLot>& invoiceLots, const Gs1Label& label) {
    if (invoiceLots.empty() || label.lot.empty()) return std::nullopt;
    const std::string expiry = label.expiry ? isoOf(*label.expiry) : std::string();
    for (const auto& lot : invoiceLots) {
        if (!sameLot(lot.lot, label.lot)) continue;
        // An expiry missing on either side leaves nothing to contradict, so the matching lot name
        // is enough.
        if (!label.expiry || lot.expiry.empty() || sameExpiry(*label.expiry, lot.expiry)) return std::nullopt;
        return LotMismatch{label.lot, expiry,
                           "validade " + shownExpiry(expiry) + " do lote " + label.lot + " difere da nota (" +
                               shownExpiry(lot.expiry) + ")"};
    }
    // Reached only when no invoice lot has the label's name; the reason lists those that were
    // expected.
    return LotMismatch{label.lot, expiry,
                       "lote " + label.lot + " não consta na nota (lotes da nota: " + lotList(invoiceLots) + ")"};
}

} // namespace gondar::store
