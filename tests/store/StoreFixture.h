#pragma once
// A seeded workspace with the store, the listing (Brazilian number formats) and a fake view, wired as the
// window wires them: the count label after open, the balance after every post and scroll.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "store/ProductStore.h"
#include "store/db/DatabaseError.h"
#include "store/conference/Conference.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <gtest/gtest.h>

namespace gondar::testing {

struct ProductRow {
    std::string cod, descricao;
    double qtd = 0;
    std::string nf;
    double vunitario = 0;
};

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture()
        : workspace(folder.path()), store([this] { return workspace.database(); }),
          listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))),
          conference(store, listing, view) {
        workspace.extrairDB();
        listing.hooks.afterOpen = [this] { view.setText("lbQTD", std::to_string(listing.rowCount()) + " produtos"); };
        listing.hooks.afterPost = [this] { conference.refreshBalance(); };
        listing.hooks.afterScroll = [this] { conference.refreshBalance(); };
        view.setText("edtDefault", "1");
    }

    void insertRows(const std::vector<ProductRow>& rows) {
        for (const auto& r : rows)
            store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario) VALUES (?, ?, ?, ?, ?)",
                          {r.cod, r.descricao, r.qtd, r.nf, r.vunitario});
    }

    void openAll() { listing.open("SELECT * FROM produtos"); }

    store::Value stored(const std::string& column, std::int64_t id) {
        return store.select("SELECT " + column + " FROM produtos WHERE ID = ?", {id}).at(0).at(0);
    }
    std::string storedType(const std::string& column, std::int64_t id) {
        return store.select("SELECT typeof(" + column + ") FROM produtos WHERE ID = ?", {id}).at(0).at(0).text();
    }

    TempFolder folder;
    store::Workspace workspace;
    store::ProductStore store;
    store::ProductListing listing;
    FakeView view;
    store::Conference conference;
};

} // namespace gondar::testing
