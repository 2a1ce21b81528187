#pragma once
// A seeded workspace with the store, the listing (Brazilian number formats) and the conference, wired as the
// window wires them: the balance worked out after every post and scroll. The store is the local file or a schema
// of its own on the test server, as the test's parameter says.
#include "TempWorkspace.h"
#include "TestServer.h"
#include "store/ProductStore.h"
#include "store/conference/Conference.h"
#include "store/db/DatabaseError.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <memory>

namespace gondar::testing {

enum class StoreEngine { SQLite, PostgreSQL };

inline std::string engineName(const ::testing::TestParamInfo<StoreEngine>& info) {
    return info.param == StoreEngine::SQLite ? "SQLite" : "PostgreSQL";
}

inline void PrintTo(StoreEngine engine, std::ostream* out) {
    *out << (engine == StoreEngine::SQLite ? "SQLite" : "PostgreSQL");
}

// The suite runs on both engines; facts of the SQLite file alone stay in suites instantiated for it only.
#define GONDAR_ON_BOTH_ENGINES(suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        Engine, suite,                                                                                                 \
        ::testing::Values(::gondar::testing::StoreEngine::SQLite, ::gondar::testing::StoreEngine::PostgreSQL),         \
        ::gondar::testing::engineName)
#define GONDAR_ON_SQLITE_ONLY(suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engine, suite, ::testing::Values(::gondar::testing::StoreEngine::SQLite),                 \
                             ::gondar::testing::engineName)

struct ProductRow {
    std::string cod, descricao;
    double qtd = 0;
    std::string nf;
    double vunitario = 0;
};

class StoreFixture : public ::testing::TestWithParam<StoreEngine> {
protected:
    StoreFixture()
        : workspace(folder.path()), schema(serverSchema()),
          store(schema ? store::ProductStore(store::ProductStore::Server{schema->connection()})
                       : store::ProductStore([this] { return workspace.database(); })),
          listing(store, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))),
          conference(store, listing) {
        workspace.extrairDB();
        listing.hooks.afterPost = [this] { shownBalance = conference.balance(); };
        listing.hooks.afterScroll = [this] { shownBalance = conference.balance(); };
    }

    void SetUp() override {
        if (onServer() && !schema) GTEST_SKIP() << kNoTestServer;
    }

    bool onServer() const { return GetParam() == StoreEngine::PostgreSQL; }

    void insertRows(const std::vector<ProductRow>& rows) {
        for (const auto& r : rows)
            store.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario) VALUES (?, ?, ?, ?, ?)",
                          {r.cod, r.descricao, r.qtd, r.nf, r.vunitario});
    }

    void openAll() { listing.open("SELECT * FROM produtos"); }

    store::Value stored(const std::string& column, std::int64_t id) {
        return store.select("SELECT " + column + " FROM produtos WHERE ID = ?", {id}).at(0).at(0);
    }
    // SQLite's storage class of a stored value.
    std::string storedType(const std::string& column, std::int64_t id) {
        return store.select("SELECT typeof(" + column + ") FROM produtos WHERE ID = ?", {id}).at(0).at(0).text();
    }

    TempFolder folder;
    store::Workspace workspace;
    std::unique_ptr<TestSchema> schema;
    store::ProductStore store;
    store::ProductListing listing;
    store::Conference conference;
    store::Balance shownBalance; // the balance as the hooks last worked it out

private:
    std::unique_ptr<TestSchema> serverSchema() const {
        const auto server = testServer();
        if (!onServer() || !server) return nullptr;
        return std::make_unique<TestSchema>(*server);
    }
};

} // namespace gondar::testing
