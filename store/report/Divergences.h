#pragma once
// What the conference found wrong, per invoice: the rows short, over or not received (the conditions of the
// status filters), each with its difference and the difference's value at the unit price, and the sums.
// Plain values only, so that the report's writers need nothing of the store.
#include <string>
#include <vector>

namespace gondar::store {

enum class Divergence { Short, Over, NotReceived };

struct DivergentRow {
    Divergence kind = Divergence::Short;
    std::string code, description, ean;
    double invoiced = 0, counted = 0, unitPrice = 0;

    double difference() const { return counted - invoiced; }
    double differenceValue() const { return difference() * unitPrice; }
};

struct DivergenceTotals {
    int items = 0;
    double invoicedValue = 0, countedValue = 0;

    double difference() const { return countedValue - invoicedValue; }
    void add(const DivergentRow& row) {
        ++items;
        invoicedValue += row.invoiced * row.unitPrice;
        countedValue += row.counted * row.unitPrice;
    }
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

// "FALTA", "SOBRA" or "NÃO VEIO".
inline const char* divergenceName(Divergence kind) {
    switch (kind) {
    case Divergence::Short:
        return "FALTA";
    case Divergence::Over:
        return "SOBRA";
    case Divergence::NotReceived:
        return "NÃO VEIO";
    }
    return "";
}

} // namespace gondar::store
