#pragma once
// What the conference found wrong, per invoice: the rows short, over or not received (the conditions of the
// status filters) and the rows never counted, each with its values at the unit price, and the sums. Plain values
// only, so that the report's writers need nothing of the store.
//
// Quantities and unit prices are held in ten-thousandths, the values in cents. Each value is rounded once, on the
// exact product of its quantity and the unit price; a sum adds the rounded values of its rows, so the rows of a
// report add up to its printed sums, in the PDF and in the CSV alike.
#include <cstdint>
#include <string>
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

// A row with its three values worked out; throws when a value leaves the range of the currency.
DivergentRow divergentRow(Divergence kind, std::string code, std::string description, std::string ean,
                          std::int64_t invoiced, std::int64_t counted, std::int64_t unitPrice);

struct DivergenceTotals {
    int items = 0;
    std::int64_t invoicedValue = 0, countedValue = 0, differenceValue = 0; // cents: sums of the rows' values

    // Throws when a sum leaves 64 bits.
    void add(const DivergentRow& row);
};

struct InvoiceDivergences {
    std::string invoice; // pNF
    std::vector<DivergentRow> rows;
    DivergenceTotals totals;
};

struct DivergenceReport {
    std::vector<InvoiceDivergences> invoices; // by invoice number
    DivergenceTotals overall;
};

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
