#include "store/search/ProductSearch.h"

#include "store/ProductSchema.h"
#include "store/listing/FieldText.h"
#include "store/platform/WorkingSet.h"
#include "store/text/Trimmed.h"

#include <cmath>

namespace gondar::store {
namespace {

bool isNumeric(const std::string& text, const NumberFormat& format) {
    const auto number = format.parse(text);
    return number && std::isfinite(*number);
}

constexpr const char* kSelect = "SELECT * FROM produtos WHERE ";

} // namespace

SearchStatement buildSearch(const std::string& text, const std::string& column, const std::string& value,
                            const NumberFormat& format) {
    const Value pattern("%" + text + "%");
    const bool numeric = isNumeric(text, format);
    const std::string param(trimmed(value));
    if (!param.empty()) {
        const std::string equals = productColumnNamed(column) + " = ? AND ";
        if (numeric) return {kSelect + equals + "(pEAN LIKE ? OR pCOD LIKE ?)", {param, pattern, pattern}};
        return {kSelect + equals + "pDescricao LIKE ?", {param, pattern}};
    }
    if (numeric) return {std::string(kSelect) + "pEAN LIKE ? OR pCOD LIKE ?", {pattern, pattern}};
    SearchStatement statement{std::string(kSelect) + "pDescricao LIKE ? OR pCOD LIKE ? OR pEAN LIKE ?",
                              {pattern, pattern, pattern}};
    if (!trimmed(column).empty()) {
        statement.sql += " OR " + productColumnNamed(column) + " LIKE ?";
        statement.params.push_back(pattern);
    }
    return statement;
}

ProductSearch::ProductSearch(const Workspace& workspace, ProductStore& store, ProductListing& listing, View& view)
    : workspace_(workspace), store_(store), listing_(listing), view_(view) {}

void ProductSearch::search() {
    workspace_.extrairDB();
    listing_.close();
    const auto statement =
        buildSearch(view_.text("Edit1"), view_.text("cbCampo"), view_.text("edtParam"), listing_.format());
    listing_.open(statement.sql, statement.params);
}

void ProductSearch::chooseColumn(const std::string& column) {
    view_.setText("cbCampo", column);
}

void ProductSearch::listMapCodes() {
    std::vector<std::string> codes;
    for (const auto& row : store_.select("SELECT pMapa FROM produtos GROUP BY pMapa"))
        codes.push_back(displayText(row.at(0), {FieldKind::Untyped}, listing_.format()));
    view_.setItems("edtParam", codes);
    if (!codes.empty()) view_.setText("edtParam", codes.front());
    view_.setText("cbCampo", "pMapa");
    workingSetTrim(view_);
}

void ProductSearch::filter(StatusFilter status) {
    static constexpr const char* kStatements[] = {
        "SELECT * FROM produtos where pConferido = True\n OR pQTDConf = pQTD",
        "SELECT * FROM produtos where pConferido = False",
        "SELECT * FROM produtos where pQTDConf < pQTD",
        "SELECT * FROM produtos where pQTDConf > pQTD",
        "SELECT * FROM produtos where pQTDConf = 0",
    };
    listing_.close();
    listing_.open(kStatements[static_cast<int>(status)]);
}

} // namespace gondar::store
