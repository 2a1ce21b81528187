#include "StoreFixture.h"

using namespace gondar;
using namespace gondar::testing;

using Conference = StoreFixture;

TEST_P(Conference, ConfirmingCountsAndShowingTheBalance) {
    const struct {
        double invoiced;
        const char* typed; // nullptr: the counted field is left empty
        const char* defaultQuantity;
        double storedCount;
        int conferred;
        const char* balance;
        store::Rgb color;
    } cases[] = {
        {12, nullptr, "1", 1, 0, "FALTA = -11", store::kBalanceRed},
        {2.5, "3", "1", 3, 0, "SOBRA  = 0,5", store::kBalanceRed},
        {5, "5,0", "1", 5, 0, "SALDO OK = 0", store::kBalanceGreen}, // textual comparison: not conferred
        {5, " 5 ", "1", 5, 1, "SALDO OK = 0", store::kBalanceGreen},
        {0.1, "0,3", "1", 0.3, 0, "SOBRA  = 0,2", store::kBalanceRed},
    };
    for (const auto& c : cases) {
        store.execute("DELETE FROM produtos");
        insertRows({{"A", "ARROZ", c.invoiced, "10", 1}});
        openAll();
        view.setText("edtDefault", c.defaultQuantity);
        if (c.typed) listing.setFieldText("pQTDConf", c.typed);
        conference.confirmCount();
        const auto id = listing.currentValue("ID").integer();
        EXPECT_EQ(stored("pQTDConf", id), store::Value(c.storedCount)) << c.invoiced;
        EXPECT_EQ(stored("pConferido", id), store::Value(c.conferred)) << c.invoiced;
        EXPECT_EQ(view.text("lbSaldo"), c.balance) << c.invoiced;
        EXPECT_EQ(view.get("lbSaldo").color, c.color) << c.invoiced;
    }
}

TEST_P(Conference, AfterSavingTheFieldShowsTheStoredNumber) {
    insertRows({{"A", "ARROZ", 5, "10", 1}});
    openAll();
    listing.setFieldText("pQTDConf", "5,0");
    conference.confirmCount();
    EXPECT_EQ(listing.fieldText("pQTDConf"), "5");
}

TEST_P(Conference, GridConfirmationCopiesTheInvoicedQuantity) {
    insertRows({{"A", "ARROZ", 2.5, "10", 1}});
    openAll();
    conference.confirmFromGrid();
    EXPECT_EQ(view.text("edtDefault"), "2,5");
    EXPECT_EQ(stored("pQTDConf", 1), store::Value(2.5));
    EXPECT_EQ(stored("pConferido", 1), store::Value(1));
    EXPECT_EQ(view.text("lbSaldo"), "SALDO OK = 0");
    EXPECT_EQ(view.get("lbSaldo").color, store::kBalanceGreen);
}

TEST_P(Conference, UnreadableCountSavesNothingSilently) {
    insertRows({{"A", "ARROZ", 2, "10", 1}});
    openAll();
    listing.setFieldText("pQTDConf", "abc");
    conference.confirmCount();
    EXPECT_TRUE(stored("pQTDConf", 1).isNull());
    EXPECT_TRUE(listing.isEditing());
    EXPECT_EQ(view.text("lbSaldo"), "SALDO");
    EXPECT_EQ(view.get("lbSaldo").color, store::kBalanceRed);
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(view.informations.empty());
}

TEST_P(Conference, ConfirmingOnAnEmptyListingCreatesNoRow) {
    openAll();
    conference.confirmCount();
    conference.confirmFromGrid();
    EXPECT_TRUE(store.select("SELECT * FROM produtos").empty());
    EXPECT_EQ(listing.rowCount(), 0);
}

TEST_P(Conference, BalanceIsRefreshedOnEveryMoveAndPumpsMessages) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}});
    store.execute("UPDATE produtos SET pQTDConf = 3 WHERE pCOD = 'B'");
    openAll();
    EXPECT_EQ(view.text("lbSaldo"), "SALDO"); // nothing counted yet
    const int pumps = view.pumps;
    listing.next();
    EXPECT_EQ(view.text("lbSaldo"), "SALDO OK = 0");
    EXPECT_GT(view.pumps, pumps);
}

TEST_P(Conference, CheckingMarksOnlyAStoredMatchAndListsThatRow) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}});
    store.execute("UPDATE produtos SET pQTDConf = 1 WHERE pCOD = 'A'");
    openAll();
    conference.markCurrent();
    EXPECT_EQ(stored("pConferido", 1), store::Value(0));
    ASSERT_EQ(listing.rowCount(), 1);
    EXPECT_EQ(listing.fieldText("pCOD"), "A");
    EXPECT_EQ(view.text("lbQTD"), "1 produtos");

    store.execute("UPDATE produtos SET pQTDConf = 2 WHERE pCOD = 'A'");
    listing.setFieldText("pQTDConf", "9"); // typed, not saved: plays no part and is dropped
    conference.markCurrent();
    EXPECT_EQ(stored("pConferido", 1), store::Value(1));
    EXPECT_EQ(stored("pQTDConf", 1), store::Value(2.0));
}

TEST_P(Conference, UpdatingTheSituationMarksAndListsEveryMatch) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}, {"C", "SAL", 4, "11", 1}});
    store.execute("UPDATE produtos SET pQTDConf = pQTD WHERE pCOD IN ('A', 'C')");
    openAll();
    conference.markAllMatching();
    EXPECT_EQ(listing.rowCount(), 2);
    EXPECT_EQ(store.select("SELECT COUNT(*) FROM produtos WHERE pConferido = True")[0][0], store::Value(2));
    EXPECT_TRUE(view.logLines.empty());
}

TEST_P(Conference, TotalShowsTwoAndThreeDecimals) {
    insertRows({{"A", "ARROZ", 1234.5, "10", 1000}});
    conference.showTotal();
    ASSERT_EQ(view.informations.size(), 1u);
    EXPECT_EQ(view.informations[0], "R$1.234.500,00\r\nou\r\nR$1.234.500,000");

    store.execute("DELETE FROM produtos");
    conference.showTotal();
    EXPECT_EQ(view.informations[1], "R$0,00\r\nou\r\nR$0,000");
}

TEST_P(Conference, InvoiceNumbersAreLoggedInTextOrder) {
    insertRows({{"A", "", 1, "9", 0}, {"B", "", 1, "10", 0}, {"C", "", 1, "10", 0}});
    conference.listInvoices();
    const std::vector<std::string> expected = {
        "", std::string(store::kLogSeparator), "NFe\u00B4s Atendidas:", "10", "9", std::string(store::kLogSeparator),
        ""};
    EXPECT_EQ(view.logLines, expected);
}

TEST_P(Conference, MarkingErrorsAreLoggedAndTheListingStillReopens) {
    insertRows({{"A", "", 1, "9", 0}});
    store.execute("UPDATE produtos SET pQTDConf = pQTD");
    openAll();
    if (onServer()) {
        store.execute("CREATE FUNCTION no_updates() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$BEGIN RAISE EXCEPTION 'bloqueado'; END$$");
        store.execute("CREATE TRIGGER no_updates BEFORE UPDATE ON produtos FOR EACH ROW EXECUTE FUNCTION no_updates()");
    } else {
        store.execute(
            "CREATE TRIGGER no_updates BEFORE UPDATE ON produtos BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    }
    conference.markAllMatching();
    ASSERT_EQ(view.logLines.size(), 1u);
    EXPECT_EQ(view.logLines[0], "Erro: bloqueado");
    EXPECT_TRUE(listing.isOpen());
}

TEST_P(Conference, TotalBeyondTheCurrencyRangeIsAnErrorNotAWrongAmount) {
    insertRows({{"A", "ARROZ", 1e15, "10", 10}});
    EXPECT_THROW(
        {
            try {
                conference.showTotal();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "O total dos produtos está fora da faixa de valores monetários");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(view.informations.empty());
}

TEST_P(Conference, TotalRoundsHalfAwayFromZeroOnTheDecimalAmount) {
    insertRows({{"A", "ARROZ", 1, "10", 0}});
    store.execute("UPDATE produtos SET pVunitario = 1.00445"); // another program's unrounded amount
    conference.showTotal();
    EXPECT_EQ(view.informations.at(0), "R$1,00\r\nou\r\nR$1,005");
}

GONDAR_ON_BOTH_ENGINES(Conference);
