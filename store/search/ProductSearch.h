#pragma once
// Search and filters of the product listing: the live search of "PESQUISAR PRODUTOS" (text, optionally narrowed
// by one column's value), the list of map codes, and the five status filters of the conference.
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <optional>
#include <string>

namespace gondar::store {

enum class StatusFilter { Conferidos, NaoConferidos, QtdMenor, QtdMaior, NaoVeio };
inline constexpr StatusFilter kStatusFilters[] = {StatusFilter::Conferidos, StatusFilter::NaoConferidos,
                                                  StatusFilter::QtdMenor, StatusFilter::QtdMaior,
                                                  StatusFilter::NaoVeio};

// What "PESQUISAR PRODUTOS" asks for: the text (description, EAN or code), optionally narrowed to the rows whose
// `column` equals `value`; with no value, a named column is searched for the text too.
struct SearchQuery {
    std::string text, column, value;
};

class ProductSearch {
public:
    ProductSearch(const Workspace& workspace, ProductStore& store, ProductListing& listing);

    // Opens the listing on the rows the query finds; a failure leaves the listing closed and propagates.
    void search(const SearchQuery& query);
    // The map codes in the table, one per group in the engine's order (empty for NULL and for the empty text).
    std::vector<std::string> mapCodes();
    void filter(StatusFilter status);
    // The status filter the listing shows, if it shows one: none once anything else opened it.
    std::optional<StatusFilter> activeFilter();

private:
    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
};

// The statement and parameters of one search; throws when the column is needed but names no column.
struct SearchStatement {
    std::string sql;
    std::vector<Value> params;
};
// The fixed statement of a status filter.
std::string statusStatement(StatusFilter status, const Dialect& dialect);

SearchStatement buildSearch(const std::string& text, const std::string& column, const std::string& value,
                            const NumberFormat& format, const Dialect& dialect);

} // namespace gondar::store
