#include "StoreFixture.h"
#include "store/search/ProductSearch.h"

using namespace gondar;
using namespace gondar::testing;

namespace {

class Search : public StoreFixture {
protected:
    Search() : productSearch(workspace, store, listing) {
        insertRows({{"7891", "arroz branco", 1, "123", 1},
                    {"X1", "AÇÚCAR CRISTAL", 2, "123", 1},
                    {"X2", "açúcar mascavo", 3, "124", 1},
                    {"Y3", "FEIJAO", 0, "123", 1}});
        store.execute("UPDATE produtos SET pEAN = '7891000', pMapa = '0042', pUND = 'CX' WHERE pCOD = 'Y3'");
        store.execute("UPDATE produtos SET pMapa = '42', nInfCpl = 'entrega urgente' WHERE pCOD = 'X2'");
    }
    std::vector<std::string> search(const std::string& text, const std::string& column = "",
                                    const std::string& value = "") {
        productSearch.search({text, column, value});
        return codes();
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (int row = 0; row < listing.rowCount(); ++row)
            out.push_back(listing.displayText(row, 0));
        return out;
    }
    using Codes = std::vector<std::string>;

    store::ProductSearch productSearch;
};

} // namespace

TEST_P(Search, NumericTextSearchesEanAndCodeOnly) {
    EXPECT_EQ(search("7891"), (Codes{"7891", "Y3"}));
    EXPECT_EQ(search("7891A"), Codes{});
    EXPECT_EQ(search("ARROZ"), Codes{"7891"}); // ASCII letters match without regard to case
    EXPECT_EQ(search("AÇÚCAR"), Codes{"X1"});  // Ç and Ú compare exactly
    EXPECT_EQ(search(""), (Codes{"7891", "X1", "X2", "Y3"}));
}

TEST_P(Search, FieldFilterNarrowsByAnExactValue) {
    EXPECT_EQ(search("ARROZ", "pNF", " 123 "), Codes{"7891"});
    EXPECT_EQ(search("789", "pNF", "123"), (Codes{"7891", "Y3"}));
    EXPECT_EQ(search("", "pmapa", "0042"), Codes{"Y3"}); // column names are matched without regard to case
    EXPECT_EQ(search("", "pMapa", "42"), Codes{"X2"});
}

TEST_P(Search, TheChosenColumnIsSearchedTooWhenNoValueIsGiven) {
    EXPECT_EQ(search("URGENTE", "nInfCpl"), Codes{"X2"});
    EXPECT_EQ(search("CX", "pUND"), Codes{"Y3"});
    EXPECT_EQ(search("CX"), Codes{});
}

TEST_P(Search, AValueWithoutAColumnFailsAndLeavesTheGridEmpty) {
    search("ARROZ");
    EXPECT_THROW(search("ARROZ", "", "123"), std::runtime_error);
    EXPECT_FALSE(listing.isOpen());
    EXPECT_EQ(listing.rowCount(), 0);
}

TEST_P(Search, TypedSqlChangesNothing) {
    const std::string attacks[] = {"pNF; DROP TABLE produtos", "pNF = pNF OR 1", "pNF--", "produtos", "*"};
    for (const auto& column : attacks)
        EXPECT_THROW(search("", column, "1"), std::runtime_error) << column;
    EXPECT_EQ(search("' OR 1=1 --", "", ""), Codes{});
    EXPECT_EQ(search("", "pNF", "123' OR '1'='1"), Codes{});
    EXPECT_EQ(store.select("SELECT COUNT(*) FROM produtos")[0][0], store::Value(4));
}

TEST_P(Search, MapCodesOnePerGroupNullFirst) {
    EXPECT_EQ(productSearch.mapCodes(), (Codes{"", "0042", "42"}));
}

TEST_P(Search, StatusFilters) {
    store.execute("UPDATE produtos SET pQTDConf = 1, pConferido = True WHERE pCOD = '7891'");
    store.execute("UPDATE produtos SET pQTDConf = 1 WHERE pCOD = 'X1'");
    store.execute("UPDATE produtos SET pQTDConf = 5 WHERE pCOD = 'X2'");
    const struct {
        store::StatusFilter filter;
        Codes expected;
    } cases[] = {
        {store::StatusFilter::Conferidos, {"7891"}}, {store::StatusFilter::NaoConferidos, {"X1", "X2", "Y3"}},
        {store::StatusFilter::QtdMenor, {"X1"}},     {store::StatusFilter::QtdMaior, {"X2"}},
        {store::StatusFilter::NaoVeio, {}},
    };
    for (const auto& c : cases) {
        productSearch.filter(c.filter);
        EXPECT_EQ(codes(), c.expected) << static_cast<int>(c.filter);
    }
    store.execute("UPDATE produtos SET pQTDConf = 0 WHERE pCOD = 'Y3'");
    productSearch.filter(store::StatusFilter::NaoVeio);
    EXPECT_EQ(codes(), Codes{"Y3"});
}

GONDAR_ON_BOTH_ENGINES(Search);
