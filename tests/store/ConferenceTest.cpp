/*
 * Exercises the counting of invoiced goods on the produtos table: rows are inserted, the listing
 * is opened, a count is typed into its pQTDConf field and confirmed, and the stored columns are
 * then compared with the result and the balance. The fixture supplies the store, the listing, the
 * conference and the last balance shown, all working on the same table. Rows go in before the
 * listing opens, and changes made by SQL behind an open listing are used on purpose in some cases.
 * Each case runs on both database engines.
 */
#include "StoreFixture.h"

using namespace gondar;
using namespace gondar::testing;

using Conference = StoreFixture;
using Balance = store::Balance::State;

// The balance is the count less the invoiced quantity, written with a decimal comma: 1 - 12 gives
// "-11" and 3 - 2,5 gives "0,5". The last case guards against binary residue, since 0.3 - 0.1 in
// doubles is 0.19999999999999998 and must still show as "0,2".
TEST_P(Conference, ConfirmingCountsAndShowingTheBalance) {
    const struct {
        double invoiced;
        // Blanks around the text are ignored, so " 5 " matches an invoiced 5, while "5,0" is the
        // same number but not the same text.
        const char* typed; // nullptr: the counted field is left empty
        // Stands in for the count when the field is empty: the first case stores 1 against an
        // invoiced 12.
        const char* defaultQuantity;
        double storedCount;
        int conferred;
        store::Balance balance;
    } cases[] = {
        {12, nullptr, "1", 1, 0, {Balance::Short, "-11"}}, {2.5, "3", "1", 3, 0, {Balance::Over, "0,5"}},
        {5, "5,0", "1", 5, 0, {Balance::Exact, "0"}}, // textual comparison: not conferred
        {5, " 5 ", "1", 5, 1, {Balance::Exact, "0"}},      {0.1, "0,3", "1", 0.3, 0, {Balance::Over, "0,2"}},
    };
    for (const auto& c : cases) {
        store.execute("DELETE FROM produtos");
        insertRows({{"A", "ARROZ", c.invoiced, "10", 1}});
        openAll();
        if (c.typed) listing.setFieldText("pQTDConf", c.typed);
        EXPECT_EQ(conference.confirmCount(c.defaultQuantity),
                  c.conferred ? store::Confirmation::Conferred : store::Confirmation::NotConferred)
            << c.invoiced;
        // The ID is read from the listing because the table is emptied and filled again for each
        // case, so the new row's number cannot be assumed to be 1.
        const auto id = listing.currentValue("ID").integer();
        EXPECT_EQ(stored("pQTDConf", id), store::Value(c.storedCount)) << c.invoiced;
        EXPECT_EQ(stored("pConferido", id), store::Value(c.conferred)) << c.invoiced;
        EXPECT_EQ(conference.balance(), c.balance) << c.invoiced;
        EXPECT_EQ(shownBalance, c.balance) << c.invoiced; // the save shows it
    }
}

// The typed "5,0" is stored as the number 5 and read back, so the field shows the number's own
// text afterwards.
TEST_P(Conference, AfterSavingTheFieldShowsTheStoredNumber) {
    insertRows({{"A", "ARROZ", 5, "10", 1}});
    openAll();
    listing.setFieldText("pQTDConf", "5,0");
    conference.confirmCount("1");
    EXPECT_EQ(listing.fieldText("pQTDConf"), "5");
}

// invoicedText gives the very text the comparison expects, so passing it as the default with the
// field left empty marks the row as conferred.
TEST_P(Conference, TheInvoicedTextConfirmedIsConferred) {
    insertRows({{"A", "ARROZ", 2.5, "10", 1}});
    openAll();
    EXPECT_EQ(conference.invoicedText(), "2,5");
    EXPECT_EQ(conference.confirmCount(conference.invoicedText()), store::Confirmation::Conferred);
    EXPECT_EQ(stored("pQTDConf", 1), store::Value(2.5));
    EXPECT_EQ(stored("pConferido", 1), store::Value(1));
    EXPECT_EQ(conference.balance(), (store::Balance{Balance::Exact, "0"}));
}

// The row stays in editing with the typed text intact, so the user can correct it; nothing reaches
// the table and the balance is the empty one.
TEST_P(Conference, UnreadableCountSavesNothingSilently) {
    insertRows({{"A", "ARROZ", 2, "10", 1}});
    openAll();
    listing.setFieldText("pQTDConf", "abc");
    EXPECT_EQ(conference.confirmCount("1"), store::Confirmation::NotSaved);
    EXPECT_TRUE(stored("pQTDConf", 1).isNull());
    EXPECT_TRUE(listing.isEditing());
    EXPECT_EQ(listing.fieldText("pQTDConf"), "abc");
    EXPECT_EQ(conference.balance(), store::Balance{});
}

// Two situations give NoRow: a listing open without rows and a closed one. It is reopened at the
// end to show that neither attempt left a row behind.
TEST_P(Conference, ConfirmingOnAnEmptyListingCreatesNoRow) {
    openAll();
    EXPECT_EQ(conference.confirmCount("1"), store::Confirmation::NoRow);
    EXPECT_EQ(conference.invoicedText(), "");
    listing.close();
    EXPECT_EQ(conference.confirmCount("1"), store::Confirmation::NoRow);
    openAll();
    EXPECT_TRUE(store.select("SELECT * FROM produtos").empty());
    EXPECT_EQ(listing.rowCount(), 0);
}

TEST_P(Conference, TheBalanceFollowsTheCurrentRowAndWhatIsTyped) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}});
    store.execute("UPDATE produtos SET pQTDConf = 3 WHERE pCOD = 'B'");
    openAll();
    EXPECT_EQ(conference.balance(), store::Balance{}); // nothing counted yet
    listing.next();
    EXPECT_EQ(conference.balance(), (store::Balance{Balance::Exact, "0"}));
    // Moving to the row is enough to show its balance; no save takes place here.
    EXPECT_EQ(shownBalance, (store::Balance{Balance::Exact, "0"}));
    // The balance takes the field's text over the stored 3: 1,5 - 3 gives "-1,5".
    listing.setFieldText("pQTDConf", "1,5"); // typed, not saved
    EXPECT_EQ(conference.balance(), (store::Balance{Balance::Short, "-1,5"}));
}

TEST_P(Conference, CheckingMarksOnlyAStoredMatchAndListsThatRow) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}});
    store.execute("UPDATE produtos SET pQTDConf = 1 WHERE pCOD = 'A'");
    openAll();
    // An empty result means that no error occurred, not that the row was marked: 1 counted against
    // 2 invoiced leaves pConferido at 0.
    EXPECT_EQ(conference.markCurrent(), std::nullopt);
    EXPECT_EQ(stored("pConferido", 1), store::Value(0));
    ASSERT_EQ(listing.rowCount(), 1);
    EXPECT_EQ(listing.fieldText("pCOD"), "A");

    // Changed directly in the table, so the open listing has not read it; the mark has to come
    // from the stored 2, which equals the invoiced quantity.
    store.execute("UPDATE produtos SET pQTDConf = 2 WHERE pCOD = 'A'");
    listing.setFieldText("pQTDConf", "9"); // typed, not saved: plays no part and is dropped
    conference.markCurrent();
    EXPECT_EQ(stored("pConferido", 1), store::Value(1));
    EXPECT_EQ(stored("pQTDConf", 1), store::Value(2.0));
}

// Row B has no count, so it is neither marked nor listed; A and C belong to different invoices and
// are both taken.
TEST_P(Conference, UpdatingTheSituationMarksAndListsEveryMatch) {
    insertRows({{"A", "ARROZ", 2, "10", 1}, {"B", "FEIJAO", 3, "10", 1}, {"C", "SAL", 4, "11", 1}});
    store.execute("UPDATE produtos SET pQTDConf = pQTD WHERE pCOD IN ('A', 'C')");
    openAll();
    EXPECT_EQ(conference.markAllMatching(), std::nullopt);
    EXPECT_EQ(listing.rowCount(), 2);
    EXPECT_EQ(store.select("SELECT COUNT(*) FROM produtos WHERE pConferido = True")[0][0], store::Value(2));
}

TEST_P(Conference, TotalOfTheWholeTable) {
    insertRows({{"A", "ARROZ", 1234.5, "10", 1000}, {"B", "SAL", 2, "10", 0.25}});
    listing.open("SELECT * FROM produtos WHERE pCOD = 'B'"); // whatever the listing shows
    // In ten-thousandths: 1234.5 × 1000 + 2 × 0.25 = 1,234,500.5, which is 12,345,005,000. The
    // listing shows only row B, whose share would be 5,000.
    EXPECT_EQ(conference.total(), 12'345'005'000);

    store.execute("DELETE FROM produtos");
    // An empty table totals zero and is not an error.
    EXPECT_EQ(conference.total(), 0);
}

TEST_P(Conference, InvoiceNumbersAreLoggedInTextOrder) {
    insertRows({{"A", "", 1, "9", 0}, {"B", "", 1, "10", 0}, {"C", "", 1, "10", 0}});
    insertRows({{"D", "", 1, "", 0}});
    store.execute("UPDATE produtos SET pNF = NULL WHERE pCOD = 'D'");
    // As text "10" sorts before "9". The number shared by B and C appears once, and the NULL of
    // row D comes out as an empty text, first in order.
    EXPECT_EQ(conference.invoiceNumbers(), (std::vector<std::string>{"", "10", "9"}));
}

TEST_P(Conference, MarkingErrorsAreLoggedAndTheListingStillReopens) {
    insertRows({{"A", "", 1, "9", 0}});
    // Gives the row a matching count, so that marking has something to update; a row trigger does
    // not fire when no row is touched. It has to run before the trigger exists, which would block
    // this update too.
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
    const auto failure = conference.markAllMatching();
    // Only the message raised by the trigger is returned, the same text on both engines.
    EXPECT_EQ(failure, std::optional<std::string>("bloqueado"));
    EXPECT_TRUE(listing.isOpen());
    EXPECT_EQ(conference.markCurrent(), std::optional<std::string>("bloqueado"));
    EXPECT_EQ(listing.rowCount(), 1);
}

TEST_P(Conference, TotalBeyondTheCurrencyRangeIsAnErrorNotAWrongAmount) {
    // 1e15 × 10 is 1e16, while 64 bits of ten-thousandths end near 9.22e14.
    insertRows({{"A", "ARROZ", 1e15, "10", 10}});
    EXPECT_THROW(
        {
            try {
                conference.total();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "O total dos produtos está fora da faixa de valores monetários");
                // Thrown again so that EXPECT_THROW sees it: the inner handler checks the message
                // and the outer macro the type.
                throw;
            }
        },
        std::runtime_error);
}

TEST_P(Conference, TotalRoundsHalfAwayFromZeroOnTheDecimalAmount) {
    insertRows({{"A", "ARROZ", 1, "10", 0}});
    // With a quantity of 1 the total is the price itself, 10044.5 ten-thousandths, and the half
    // goes up to 10045.
    store.execute("UPDATE produtos SET pVunitario = 1.00445"); // another program's unrounded amount
    EXPECT_EQ(conference.total(), 10045);                      // 1,0045: shown as 1,00 and 1,005
}

GONDAR_ON_BOTH_ENGINES(Conference);
