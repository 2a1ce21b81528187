#include "store/report/DivergenceQuery.h"

#include "store/db/Dialect.h"

namespace gondar::store {
namespace {

// The three status filters in one statement; numeric invoice numbers in their numeric order.
std::string divergentRows(const Dialect& dialect) {
    return "SELECT pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario FROM produtos "
           "WHERE pQTDConf < pQTD OR pQTDConf > pQTD OR pQTDConf = 0 "
           "ORDER BY " +
           dialect.integerPrefix("pNF") + ", pNF, ID";
}

std::string text(Value value) {
    if (value.isNull()) return {};
    if (value.isText()) return std::move(value).text();
    return value.isInteger() ? std::to_string(value.integer()) : std::to_string(value.real());
}

double number(const Value& value) {
    return value.isNull() ? 0 : value.asDouble();
}

DivergentRow rowOf(const Statement& values) {
    DivergentRow row;
    row.code = text(values.column(1));
    row.description = text(values.column(2));
    row.ean = text(values.column(3));
    row.invoiced = number(values.column(4));
    row.counted = number(values.column(5));
    row.unitPrice = number(values.column(6));
    row.kind = row.counted == 0             ? Divergence::NotReceived
               : row.counted < row.invoiced ? Divergence::Short
                                            : Divergence::Over;
    return row;
}

} // namespace

DivergenceReport readDivergences(ProductStore& store) {
    DivergenceReport report;
    // Stepped rather than selected whole: a large table's report holds each row once, in its own form.
    Database& db = store.connection();
    Statement values = db.prepare(divergentRows(db.dialect()));
    while (values.step()) {
        const std::string invoice = text(values.column(0));
        if (report.invoices.empty() || report.invoices.back().invoice != invoice)
            report.invoices.push_back({invoice, {}, {}});
        DivergentRow row = rowOf(values);
        report.invoices.back().totals.add(row);
        report.overall.add(row);
        report.invoices.back().rows.push_back(std::move(row));
    }
    return report;
}

} // namespace gondar::store
