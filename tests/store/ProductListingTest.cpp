/*
 * Drives a product listing through opening, moving, editing, appending, deleting and refusing, and
 * compares what it shows with what the table holds. Rows come in by insertRows or through the
 * listing itself. The listing's own answers are checked with fieldText, currentValue and rowCount,
 * while stored and store.select look past it at the table, so a value that was only shown and not
 * saved is noticed. The cases run on both engines, and onServer() picks the expectation where
 * their column types differ.
 */
#include "StoreFixture.h"
#include "store/db/Dialect.h"

#include <functional>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Keeps the kind of change and ignores the number that comes with it, so the test can compare a
// plain sequence of changes.
struct Recorder : store::ListingObserver {
    void listingChanged(Change change, int) override { changes.push_back(change); }
    std::vector<Change> changes;
};

} // namespace

using ProductListing = StoreFixture;

TEST_P(ProductListing, OpensWholeResultAndRunsHooksInOrder) {
    insertRows({{"A", "ARROZ", 1, "10", 2}, {"B", "FEIJAO", 2, "10", 3}});
    std::vector<std::string> calls;
    // The hooks are set before openAll because opening runs them. The count is already 2 inside
    // afterOpen, so the whole result is there before the first scroll is announced.
    listing.hooks.afterOpen = [&] { calls.push_back("open " + std::to_string(listing.rowCount())); };
    listing.hooks.afterScroll = [&] { calls.push_back("scroll " + std::to_string(listing.currentRow())); };
    openAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"open 2", "scroll 0"}));
    listing.next();
    listing.next(); // already on the last row: no move, no hook
    EXPECT_EQ(calls.back(), "scroll 1");
    EXPECT_EQ(calls.size(), 3u);
}

// With no rows the current row is -1 rather than 0, and the total is null, not a zero.
TEST_P(ProductListing, EmptyTableCountsZeroAndTotalsNull) {
    openAll();
    EXPECT_TRUE(listing.isOpen());
    EXPECT_EQ(listing.rowCount(), 0);
    EXPECT_EQ(listing.currentRow(), -1);
    EXPECT_TRUE(store.total().isNull());
}

TEST_P(ProductListing, MovingSavesAnEditAndReopeningDiscardsIt) {
    insertRows({{"A", "ARROZ", 1, "10", 2}, {"B", "FEIJAO", 2, "10", 3}});
    openAll();
    listing.setFieldText("pDescricao", "ARROZ TIPO 1");
    // Moving off the row posts the pending edit; no post() is called here.
    listing.next();
    EXPECT_EQ(stored("pDescricao", 1).text(), "ARROZ TIPO 1");

    // The current row is now the second one, so the discarded text is looked for under ID 2.
    listing.setFieldText("pDescricao", "NUNCA GRAVADO");
    listing.open("SELECT * FROM produtos where pConferido = True");
    EXPECT_EQ(stored("pDescricao", 2).text(), "FEIJAO");
    EXPECT_FALSE(listing.isEditing());
}

TEST_P(ProductListing, AppendTakesDefaultsAndTheNextIdentity) {
    openAll();
    listing.append();
    listing.setValue("pCOD", "X1");
    listing.post();
    EXPECT_EQ(listing.currentValue("ID"), store::Value(1));
    EXPECT_EQ(listing.fieldText("pConferido"), "False");
    EXPECT_EQ(listing.fieldText("pQTDConf"), "");
    EXPECT_EQ(stored("pConferido", 1), store::Value(0));
    EXPECT_TRUE(stored("pQTDConf", 1).isNull());
}

// Deleting the highest ID does not free it: with 1 to 3 handed out and 3 deleted, the next row
// gets 4. After emptyTable the count begins at 1 again.
TEST_P(ProductListing, IdentityRestartsOnlyAfterEmptyingAndResetting) {
    insertRows({{"A", "", 1, "", 0}, {"B", "", 1, "", 0}, {"C", "", 1, "", 0}});
    store.execute("DELETE FROM produtos WHERE ID = 3");
    insertRows({{"D", "", 1, "", 0}});
    EXPECT_EQ(store.select("SELECT MAX(ID) FROM produtos")[0][0], store::Value(4));

    store.emptyTable();
    insertRows({{"E", "", 1, "", 0}});
    EXPECT_EQ(store.select("SELECT ID FROM produtos")[0][0], store::Value(1));
}

TEST_P(ProductListing, WritesFollowTheRepresentationRules) {
    openAll();
    listing.append();
    // Both the ten X and the two blanks before them are missing from the stored text, so the cut
    // to the column's length leaves no trailing blanks behind.
    listing.setValue("pDescricao", std::string(58, 'D') + "  " + std::string(10, 'X')); // 70 characters
    listing.setValue("pCOD", "123456789012345");
    listing.setValue("nInfCpl", "Palete: 7\r\n");
    listing.setValue("pVunitario", 1.23456789);
    listing.setValue("pVtotal", 12.0);
    listing.setValue("pEAN", "  7891\t");
    listing.post();
    EXPECT_EQ(stored("pDescricao", 1).text(), std::string(58, 'D'));
    EXPECT_EQ(stored("pCOD", 1).text(), "1234567890");
    EXPECT_EQ(stored("nInfCpl", 1).text(), "Palete: 7");
    // Only the trailing tab goes; the leading blanks are kept.
    EXPECT_EQ(stored("pEAN", 1).text(), "  7891");
    EXPECT_EQ(stored("pVunitario", 1), store::Value(1.2346));
    if (!onServer()) {
        // A whole number is kept as an integer here, although it was set as 12.0.
        EXPECT_EQ(storedType("pVtotal", 1), "integer");
    }
    EXPECT_EQ(stored("pVtotal", 1), onServer() ? store::Value(12.0) : store::Value(12)); // the server's column is real
    // After the post the listing shows the shortened text too, not the one that was set.
    EXPECT_EQ(listing.currentValue("pDescricao").text(), std::string(58, 'D'));
}

TEST_P(ProductListing, ReadingTrimsTrailingControlsAndShowsDisplayTexts) {
    // Inserted by direct SQL so the trailing blank and line break really reach the table; a value
    // posted through the listing would lose them on the way in.
    store.connection().execute("INSERT INTO produtos (pCOD, pQTD, pVunitario, pConferido) VALUES (?, ?, ?, ?)",
                               {"AB \r\n", 2.5, 12, 1});
    openAll();
    EXPECT_EQ(listing.fieldText("pCOD"), "AB");
    EXPECT_EQ(listing.fieldText("pQTD"), "2,5");
    // Searches for the digits only, leaving whatever the display text puts around them open.
    EXPECT_NE(listing.fieldText("pVunitario").find("12,00"), std::string::npos);
    EXPECT_EQ(listing.fieldText("pConferido"), "True");
    EXPECT_EQ(listing.fieldText("pNF"), "");
}

// setFieldText takes the text as typed and the number is parsed in post(). When that throws, the
// row stays in editing with the typed text, and the table keeps its null.
TEST_P(ProductListing, BadTypedNumberKeepsTheRowInEditing) {
    insertRows({{"A", "ARROZ", 2, "10", 1}});
    openAll();
    listing.setFieldText("pQTDConf", "abc");
    EXPECT_THROW(listing.post(), std::runtime_error);
    EXPECT_TRUE(listing.isEditing());
    EXPECT_EQ(listing.fieldText("pQTDConf"), "abc");
    EXPECT_TRUE(stored("pQTDConf", 1).isNull());
}

TEST_P(ProductListing, RefusalsReachTheErrorBoxInTheWindowsWording) {
    const auto messageOf = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        // Returned when nothing was thrown, so a missing refusal fails the comparison.
        return "(sem erro)";
    };
    EXPECT_EQ(messageOf([&] { listing.refresh(); }), "Operação impossível: a lista de produtos está fechada");
    EXPECT_EQ(messageOf([&] { listing.edit(); }), "Operação impossível: a lista de produtos está fechada");
    insertRows({{"A", "ARROZ", 2, "10", 1}});
    openAll();
    // An unknown field name is refused at once, whereas a bad value is refused only by post().
    EXPECT_EQ(messageOf([&] { listing.setFieldText("pQtdConferida", "1"); }),
              "Campo 'pQtdConferida' não existe na lista de produtos");
    EXPECT_EQ(messageOf([&] { (void)listing.currentValue("pPreco"); }),
              "Campo 'pPreco' não existe na lista de produtos");
    listing.setFieldText("pQTDConf", "1,5kg");
    EXPECT_EQ(messageOf([&] { listing.post(); }), "'1,5kg' não é um número válido");
    // The failed post left the row in editing with the bad number. Cancelling drops it, so the
    // next post can only complain about pConferido.
    listing.cancel();
    listing.setFieldText("pConferido", "talvez");
    EXPECT_EQ(messageOf([&] { listing.post(); }), "'talvez' não é um valor lógico válido (True ou False)");
}

TEST_P(ProductListing, FailedOpenLeavesTheListingClosed) {
    insertRows({{"A", "ARROZ", 2, "10", 1}});
    openAll();
    EXPECT_THROW(listing.open("SELECT * FROM produtos WHERE nada = 1"), store::DatabaseError);
    // The rows of the earlier, successful open are not kept after the failure.
    EXPECT_FALSE(listing.isOpen());
    EXPECT_EQ(listing.rowCount(), 0);
}

TEST_P(ProductListing, EditingAnEmptyListingStartsANewRowAndUnchangedRowsAreDropped) {
    openAll();
    listing.edit();
    EXPECT_EQ(listing.state(), store::ProductListing::State::Insert);
    listing.cancel();
    EXPECT_EQ(listing.rowCount(), 0);
    EXPECT_TRUE(store.select("SELECT * FROM produtos").empty());
}

TEST_P(ProductListing, NavigatorDeleteRemovesTheRowFromTheTable) {
    insertRows({{"A", "", 1, "", 0}, {"B", "", 1, "", 0}});
    openAll();
    listing.deleteCurrent();
    EXPECT_EQ(listing.rowCount(), 1);
    // The row after the deleted one becomes current.
    EXPECT_EQ(listing.fieldText("pCOD"), "B");
    EXPECT_EQ(store.select("SELECT COUNT(*) FROM produtos")[0][0], store::Value(1));
}

TEST_P(ProductListing, SuspendedDisplayHearsNothingButHooksStillRun) {
    Recorder recorder;
    listing.addObserver(&recorder);
    openAll();
    int posts = 0;
    listing.hooks.afterPost = [&] { ++posts; };
    // Forgets what opening reported, so only changes made while the display is suspended are
    // counted.
    recorder.changes.clear();
    listing.disableControls();
    for (int i = 0; i < 3; ++i) {
        listing.append();
        listing.setValue("pCOD", std::to_string(i));
        listing.post();
    }
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(posts, 3);
    listing.enableControls();
    // Three appended rows end in a single Reset, sent when the display is enabled again.
    EXPECT_EQ(recorder.changes, std::vector{store::ListingObserver::Change::Reset});
    // The recorder is a local that dies before the fixture's listing, which must not be left
    // holding a pointer to it.
    listing.removeObserver(&recorder);
}

// TEST_P bodies run only once instantiated with parameters, so the suite depends on this line.
GONDAR_ON_BOTH_ENGINES(ProductListing);
