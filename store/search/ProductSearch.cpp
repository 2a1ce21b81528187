/*
 * Turns what the user typed, or a chosen status, into a SELECT over produtos and opens it in the
 * shared listing. The typed texts travel as bound parameters, while column names and conditions
 * are part of the SQL. The listing's current statement is also the only record of which status
 * filter is active.
 */
#include "store/search/ProductSearch.h"

#include "store/ProductSchema.h"
#include "store/db/Dialect.h"
#include "store/listing/FieldText.h"
#include "store/text/Trimmed.h"

#include <cmath>

namespace gondar::store {
namespace {

// A parsed infinity or NaN counts as text, not as a number.
bool isNumeric(const std::string& text, const NumberFormat& format) {
    const auto number = format.parse(text);
    return number && std::isfinite(*number);
}

const std::string kSelect = "SELECT * FROM produtos WHERE ";

} // namespace

SearchStatement buildSearch(const std::string& text, const std::string& column, const std::string& value,
                            const NumberFormat& format, const Dialect& dialect) {
    // Matches the text anywhere in a field; an empty text becomes "%%", which matches any text but
    // not NULL.
    const Value pattern("%" + text + "%");
    const bool numeric = isNumeric(text, format);
    const std::string param(trimmed(value));
    if (!param.empty()) {
        const std::string equals = productColumnNamed(column) + " = ? AND ";
        // AND binds tighter than OR, so without the parentheses a match on pCOD would ignore the
        // column's condition. The parameters follow the order of the placeholders: the exact
        // value, then the two patterns.
        if (numeric)
            return {kSelect + equals + "(" + dialect.like("pEAN") + " OR " + dialect.like("pCOD") + ")",
                    {param, pattern, pattern}};
        return {kSelect + equals + dialect.like("pDescricao"), {param, pattern}};
    }
    // Without a value, a number such as 789 is looked for in the two code columns only, and the
    // chosen column plays no part.
    if (numeric) return {kSelect + dialect.like("pEAN") + " OR " + dialect.like("pCOD"), {pattern, pattern}};
    SearchStatement statement{kSelect + dialect.like("pDescricao") + " OR " + dialect.like("pCOD") + " OR " +
                                  dialect.like("pEAN"),
                              {pattern, pattern, pattern}};
    // A column chosen without a value widens the search by one more OR, its pattern appended last
    // to match the last placeholder.
    if (!trimmed(column).empty()) {
        statement.sql += " OR " + dialect.like(productColumnNamed(column));
        statement.params.push_back(pattern);
    }
    return statement;
}

ProductSearch::ProductSearch(const Workspace& workspace, ProductStore& store, ProductListing& listing)
    : workspace_(workspace), store_(store), listing_(listing) {}

void ProductSearch::search(const SearchQuery& query) {
    workspace_.extrairDB();
    listing_.close();
    // The listing's own number format decides whether the text is a number.
    const auto statement = buildSearch(query.text, query.column, query.value, listing_.format(), store_.dialect());
    listing_.open(statement.sql, statement.params);
}

std::vector<std::string> ProductSearch::mapCodes() {
    std::vector<std::string> codes;
    for (const auto& row : store_.select("SELECT pMapa FROM produtos " + store_.dialect().groupedBy("pMapa")))
        codes.push_back(displayText(row.at(0), {FieldKind::Untyped}, listing_.format()));
    return codes;
}

void ProductSearch::filter(StatusFilter status) {
    listing_.close();
    listing_.open(statusStatement(status, store_.dialect()));
}

std::optional<StatusFilter> ProductSearch::activeFilter() {
    if (!listing_.isOpen()) return std::nullopt;
    // Recognised by comparing SQL text, so statusStatement must build the same text each time and
    // a different one for each status.
    for (const StatusFilter status : kStatusFilters)
        if (listing_.statement() == statusStatement(status, store_.dialect())) return status;
    return std::nullopt;
}

std::string statusStatement(StatusFilter status, const Dialect& dialect) {
    switch (status) {
    case StatusFilter::Conferidos:
        return "SELECT * FROM produtos where pConferido = " + dialect.boolean(true) + "\n OR pQTDConf = pQTD";
    case StatusFilter::NaoConferidos:
        return "SELECT * FROM produtos where pConferido = " + dialect.boolean(false);
    case StatusFilter::QtdMenor:
        // A NULL pQTDConf satisfies no comparison, so rows without a counted quantity appear
        // neither here nor under QtdMaior or NaoVeio. A count of 0 against a positive pQTD appears
        // both here and under NaoVeio.
        return "SELECT * FROM produtos where pQTDConf < pQTD";
    case StatusFilter::QtdMaior:
        return "SELECT * FROM produtos where pQTDConf > pQTD";
    case StatusFilter::NaoVeio:
        return "SELECT * FROM produtos where pQTDConf = 0";
    }
    return {};
}

} // namespace gondar::store
