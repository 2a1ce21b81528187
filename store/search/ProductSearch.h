#pragma once
// Search and filters of the product listing: the live search of "PESQUISAR PRODUTOS" (text, optionally narrowed
// by one column's value), the list of map codes, and the five status filters of the conference.
#include "store/ProductStore.h"
#include "store/listing/ProductListing.h"
#include "store/view/View.h"
#include "store/workspace/Workspace.h"

#include <optional>
#include <string>

namespace gondar::store {

enum class StatusFilter { Conferidos, NaoConferidos, QtdMenor, QtdMaior, NaoVeio };
inline constexpr StatusFilter kStatusFilters[] = {StatusFilter::Conferidos, StatusFilter::NaoConferidos,
                                                  StatusFilter::QtdMenor, StatusFilter::QtdMaior,
                                                  StatusFilter::NaoVeio};

class ProductSearch {
public:
    ProductSearch(const Workspace& workspace, ProductStore& store, ProductListing& listing, View& view);

    // Runs the search of Edit1, cbCampo and edtParam; a failure leaves the listing closed and propagates.
    void search();
    // A click on a column title puts its name into cbCampo; nothing is searched.
    void chooseColumn(const std::string& column);
    // Fills edtParam's list with the map codes in the table and narrows the field to pMapa.
    void listMapCodes();
    void filter(StatusFilter status);
    // The status filter the listing shows, if it shows one: none once anything else opened it.
    std::optional<StatusFilter> activeFilter();

private:
    const Workspace& workspace_;
    ProductStore& store_;
    ProductListing& listing_;
    View& view_;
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
