#include "store/report/DivergenceQuery.h"

#include "store/db/Dialect.h"
#include "store/import/ItemUnits.h"
#include "store/listing/CurrencyRounding.h"

#include <stdexcept>

namespace gondar::store {
namespace {

// The three status filters in one statement, and the rows never counted: after a count by scanner the goods that
// never came are those. Numeric invoice numbers in their numeric order.
std::string divergentRows(const Dialect& dialect) {
    return "SELECT pNF, pCOD, pDescricao, pEAN, pQTD, pQTDConf, pVunitario FROM produtos "
           "WHERE pQTDConf IS NULL OR pQTDConf < pQTD OR pQTDConf > pQTD OR pQTDConf = 0 "
           "ORDER BY " +
           dialect.integerPrefix("pNF") + ", pNF, ID";
}

std::string text(const Value& value) {
    if (value.isNull()) return {};
    if (value.isText()) return value.text();
    return value.isInteger() ? std::to_string(value.integer()) : std::to_string(value.real());
}

// In ten-thousandths, rounded half away from zero on its decimal text: the four places of a quantity of the
// invoice and of the currency.
std::int64_t tenThousandths(const Value& value, const std::string& code) {
    if (value.isNull()) return 0;
    const auto units = toTenThousandths(value.asDouble());
    if (!units) throw std::runtime_error("Um número do item " + code + " está fora da faixa de valores monetários");
    return *units;
}

DivergentRow rowOf(const Statement& values) {
    std::string code = text(values.column(1));
    const std::int64_t invoiced = tenThousandths(values.column(4), code);
    const std::int64_t counted = tenThousandths(values.column(5), code);
    const std::int64_t unitPrice = tenThousandths(values.column(6), code);
    const Divergence kind = values.column(5).isNull() ? Divergence::NotCounted
                            : counted == 0            ? Divergence::NotReceived
                            : counted < invoiced      ? Divergence::Short
                                                      : Divergence::Over;
    return divergentRow(kind, std::move(code), text(values.column(2)), text(values.column(3)), invoiced, counted,
                        unitPrice);
}

std::vector<LotDivergence> lotDivergences(ProductStore& store) {
    ItemUnits(store).ensureTables();
    std::vector<LotDivergence> lots;
    for (auto& row : store.select("SELECT p.pNF, p.pCOD, p.pDescricao, p.pEAN, d.nLote, d.dVal, d.motivo "
                                  "FROM produtos_lotes_divergentes d JOIN produtos p ON p.ID = d.ID ORDER BY " +
                                  store.dialect().integerPrefix("p.pNF") + ", p.pNF, d.numero")) {
        LotDivergence lot;
        for (auto [field, column] : {std::pair{&lot.invoice, 0}, {&lot.code, 1}, {&lot.description, 2}, {&lot.ean, 3},
                                     {&lot.lot, 4}, {&lot.expiry, 5}, {&lot.reason, 6}})
            *field = text(std::move(row[static_cast<std::size_t>(column)]));
        lots.push_back(std::move(lot));
    }
    return lots;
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
    report.lots = lotDivergences(store);
    return report;
}

} // namespace gondar::store
