/*
 * Works out the money values of one divergent row and adds rows into totals, in checked 64-bit
 * integers. A result out of range throws instead of wrapping.
 */
#include "store/report/Divergences.h"

#include "store/listing/CurrencyRounding.h"

#include <stdexcept>

namespace gondar::store {
namespace {

std::int64_t valueInCents(std::int64_t quantity, std::int64_t unitPrice, const std::string& code) {
    const auto cents = productInCents(quantity, unitPrice);
    if (!cents) throw std::runtime_error("O valor do item " + code + " está fora da faixa de valores monetários");
    return *cents;
}

void addTo(std::int64_t& sum, std::int64_t value) {
    // The builtin reports the overflow, which a plain signed addition would leave undefined.
    if (__builtin_add_overflow(sum, value, &sum))
        throw std::runtime_error("A soma do relatório de divergências está fora da faixa de valores monetários");
}

} // namespace

DivergentRow divergentRow(Divergence kind, std::string code, std::string description, std::string ean,
                          std::int64_t invoiced, std::int64_t counted, std::int64_t unitPrice) {
    DivergentRow row;
    row.kind = kind;
    row.invoiced = invoiced;
    row.counted = counted;
    row.unitPrice = unitPrice;
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(counted, invoiced, &difference))
        throw std::runtime_error("A diferença do item " + code + " está fora da faixa de quantidades");
    // With 3 invoiced, 1 counted and a price of 1.0020, the values are 3.01 and 1.00, and the
    // difference of -2 gives -2.00, where subtracting the rounded values would give -2.01.
    row.invoicedValue = valueInCents(invoiced, unitPrice, code);
    row.countedValue = valueInCents(counted, unitPrice, code);
    // The difference's own product, not the difference of two rounded values: its row multiplies out by hand.
    row.differenceValue = valueInCents(difference, unitPrice, code);
    // Moved only now, because the error messages above still need the code.
    row.code = std::move(code);
    row.description = std::move(description);
    row.ean = std::move(ean);
    return row;
}

void DivergenceTotals::add(const DivergentRow& row) {
    ++items;
    addTo(invoicedValue, row.invoicedValue);
    addTo(countedValue, row.countedValue);
    addTo(differenceValue, row.differenceValue);
}

} // namespace gondar::store
