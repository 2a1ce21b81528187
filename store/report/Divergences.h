#pragma once
// What the conference found wrong, per invoice: the rows short, over or not received (the conditions of the
// status filters) and the rows never counted, each with its values at the unit price, and the sums. Plain values
// and inline functions only, so that the report's writers need nothing of the store linked.
//
// Quantities and unit prices are held in ten-thousandths, the values in cents. Each value is rounded once, on the
// exact product of its quantity and the unit price; a sum adds the rounded values of its rows, so the rows of a
// report add up to its printed sums, in the PDF and in the CSV alike.
#include "store/listing/CurrencyRounding.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gondar::store {

enum class Divergence { Short, Over, NotReceived, NotCounted };

struct DivergentRow {
    Divergence kind = Divergence::Short;
    std::string code, description, ean;
    std::int64_t invoiced = 0, counted = 0; // quantities in ten-thousandths; a row never counted has 0
    std::int64_t unitPrice = 0;             // ten-thousandths
    std::int64_t invoicedValue = 0, countedValue = 0, differenceValue = 0; // cents

    std::int64_t difference() const { return counted - invoiced; }
};

namespace detail {

inline std::int64_t valueInCents(std::int64_t quantity, std::int64_t unitPrice, const std::string& code) {
    const auto cents = productInCents(quantity, unitPrice);
    if (!cents) throw std::runtime_error("O valor do item " + code + " está fora da faixa de valores monetários");
    return *cents;
}

inline void addTo(std::int64_t& sum, std::int64_t value) {
    if (__builtin_add_overflow(sum, value, &sum))
        throw std::runtime_error("A soma do relatório de divergências está fora da faixa de valores monetários");
}

} // namespace detail

// A row with its three values worked out; throws when a value leaves the range of the currency.
inline DivergentRow divergentRow(Divergence kind, std::string code, std::string description, std::string ean,
                                 std::int64_t invoiced, std::int64_t counted, std::int64_t unitPrice) {
    DivergentRow row;
    row.kind = kind;
    row.invoiced = invoiced;
    row.counted = counted;
    row.unitPrice = unitPrice;
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(counted, invoiced, &difference))
        throw std::runtime_error("A diferença do item " + code + " está fora da faixa de quantidades");
    row.invoicedValue = detail::valueInCents(invoiced, unitPrice, code);
    row.countedValue = detail::valueInCents(counted, unitPrice, code);
    // The difference's own product, not the difference of two rounded values: its row multiplies out by hand.
    row.differenceValue = detail::valueInCents(difference, unitPrice, code);
    row.code = std::move(code);
    row.description = std::move(description);
    row.ean = std::move(ean);
    return row;
}

struct DivergenceTotals {
    int items = 0;
    std::int64_t invoicedValue = 0, countedValue = 0, differenceValue = 0; // cents: sums of the rows' values

    // Throws when a sum leaves 64 bits.
    void add(const DivergentRow& row) {
        ++items;
        detail::addTo(invoicedValue, row.invoicedValue);
        detail::addTo(countedValue, row.countedValue);
        detail::addTo(differenceValue, row.differenceValue);
    }
};

struct InvoiceDivergences {
    std::string invoice; // pNF
    std::vector<DivergentRow> rows;
    DivergenceTotals totals;
};

// A logistic label whose lot is not on the invoice, or whose expiry differs from the invoice's for its lot.
struct LotDivergence {
    std::string invoice, code, description, ean;
    std::string lot, expiry; // as read on the label; expiry as YYYY-MM-DD, or empty
    std::string reason;
    bool operator==(const LotDivergence&) const = default;
};

struct DivergenceReport {
    std::vector<InvoiceDivergences> invoices; // by invoice number
    DivergenceTotals overall;
    std::vector<LotDivergence> lots; // a section of its own, by invoice number, in the order read
};

inline constexpr const char* kLotSectionTitle = "LOTES DIVERGENTES";

// "25/01/2027" from "2027-01-25" (a label's date without its day, "2027-01-00", as "01/2027"); other texts as they are.
inline std::string shownExpiry(const std::string& iso) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return iso;
    const std::string day = iso.substr(8, 2);
    return (day == "00" ? "" : day + "/") + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

// "FALTA", "SOBRA", "NÃO VEIO" or "NÃO CONTADO".
inline const char* divergenceName(Divergence kind) {
    switch (kind) {
    case Divergence::Short:
        return "FALTA";
    case Divergence::Over:
        return "SOBRA";
    case Divergence::NotReceived:
        return "NÃO VEIO";
    case Divergence::NotCounted:
        return "NÃO CONTADO";
    }
    return "";
}

// The decimals a quantity or a unit price in ten-thousandths has, at least `minimum`: 2.0475 has 4, 2.5 has 1.
// Both outputs print them so, and a row multiplies out by hand.
inline int decimalsOf(std::int64_t tenThousandths, int minimum) {
    int decimals = 4;
    for (; decimals > minimum && tenThousandths % 10 == 0; --decimals)
        tenThousandths /= 10;
    return decimals;
}

// What the values and sums are, for a line under the report's title.
inline constexpr const char* kDivergenceValuesNote =
    "Valor NF: Qtd NF × valor unitário dos itens listados, não o total da nota. Cada valor é arredondado ao "
    "centavo na sua linha e os totais somam as linhas.";

} // namespace gondar::store
