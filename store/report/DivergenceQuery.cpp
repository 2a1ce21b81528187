#include "store/report/DivergenceQuery.h"

namespace gondar::store {
namespace {

// The three status filters in one statement; numeric invoice numbers in their numeric order.
constexpr const char* kDivergentRows = "SELECT pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario FROM produtos "
                                       "WHERE pQTDConf < pQTD OR pQTDConf > pQTD OR pQTDConf = 0 "
                                       "ORDER BY CAST(pNF AS INTEGER), pNF, ID";

std::string text(const Value& value) {
    if (value.isNull()) return {};
    if (value.isText()) return value.text();
    return value.isInteger() ? std::to_string(value.integer()) : std::to_string(value.real());
}

double number(const Value& value) {
    return value.isNull() ? 0 : value.asDouble();
}

DivergentRow rowOf(const std::vector<Value>& values) {
    DivergentRow row;
    row.code = text(values[1]);
    row.description = text(values[2]);
    row.ean = text(values[3]);
    row.invoiced = number(values[4]);
    row.counted = number(values[5]);
    row.unitPrice = number(values[6]);
    row.kind = row.counted == 0             ? Divergence::NotReceived
               : row.counted < row.invoiced ? Divergence::Short
                                            : Divergence::Over;
    return row;
}

} // namespace

DivergenceReport readDivergences(ProductStore& store) {
    DivergenceReport report;
    for (const auto& values : store.select(kDivergentRows)) {
        const std::string invoice = text(values[0]);
        if (report.invoices.empty() || report.invoices.back().invoice != invoice)
            report.invoices.push_back({invoice, {}, {}});
        const DivergentRow row = rowOf(values);
        report.invoices.back().rows.push_back(row);
        report.invoices.back().totals.add(row);
        report.overall.add(row);
    }
    return report;
}

} // namespace gondar::store
