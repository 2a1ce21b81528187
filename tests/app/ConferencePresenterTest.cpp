// The conference as the window shows it: the balance label's text and colour, the default quantity, the boxes
// and the log lines.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Drives the conference through a complete menu, with quantities read and written in the Brazilian
// format, and reads the outcome from the fake view and the store.
class ConferencePresenter : public ::testing::Test {
protected:
    ConferencePresenter()
        : menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))) {
        menu.formCreate();
        menu.formShow();
        view.setText("edtDefault", "1");
    }
    // Leaves one uncounted row with a unit value of 1. The listing is reopened because it would
    // otherwise still stand on the rows just deleted.
    void onlyRow(double invoiced, const std::string& nf = "10") {
        menu.store().execute("DELETE FROM produtos");
        menu.store().execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario) VALUES ('A', 'ARROZ', ?, "
                             "?, 1)",
                             {invoiced, nf});
        menu.listing().open("SELECT * FROM produtos");
    }
    std::string balance() { return view.text("lbSaldo"); }
    app::Rgb colour() { return view.get("lbSaldo").color; }

    TempFolder folder;
    FakeView view;
    app::Menu menu;
};

} // namespace

TEST_F(ConferencePresenter, TheBalanceLabelInItsWordsAndColours) {
    // A null typed leaves the count empty, so the default of 1 is used: 1 - 12 = -11. In binary
    // floating point 0.3 - 0.1 falls just short of 0.2, yet the label must read 0,2.
    const struct {
        double invoiced;
        const char* typed;
        const char* text;
        app::Rgb colour;
    } cases[] = {
        {12, nullptr, "FALTA = -11", app::kBalanceRed}, {2.5, "3", "SOBRA  = 0,5", app::kBalanceRed},
        {5, "5,0", "SALDO OK = 0", app::kBalanceGreen}, {0.1, "0,3", "SOBRA  = 0,2", app::kBalanceRed},
        {2, "abc", "SALDO", app::kBalanceRed}, // not saved, and no box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        onlyRow(c.invoiced);
        if (c.typed) menu.listing().setFieldText("pQTDConf", c.typed);
        menu.conference().confirmCount();
        EXPECT_EQ(balance(), c.text);
        EXPECT_EQ(colour(), c.colour);
    }
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(view.informations.empty());
    // Pins the colour values themselves; the cases above compare only against the constants and
    // would follow a change in them.
    EXPECT_EQ(app::kBalanceRed, (app::Rgb{255, 0, 0}));
    EXPECT_EQ(app::kBalanceGreen, (app::Rgb{0, 128, 0}));
}

// Outside the blind count, confirming from the grid overwrites the default of 1 with the invoiced
// 2,5 and then counts with it, so the row balances at once.
TEST_F(ConferencePresenter, TheGridCopiesTheInvoicedQuantityIntoTheDefaultThenConfirms) {
    onlyRow(2.5);
    const int pumps = view.pumps;
    menu.conference().confirmFromGrid();
    EXPECT_EQ(view.text("edtDefault"), "2,5");
    EXPECT_EQ(menu.store().select("SELECT pQTDConf, pConferido FROM produtos")[0], (std::vector<store::Value>{2.5, 1}));
    EXPECT_EQ(balance(), "SALDO OK = 0");
    EXPECT_EQ(colour(), app::kBalanceGreen);
    EXPECT_GT(view.pumps, pumps); // the balance refresh lets the window repaint

    menu.store().execute("DELETE FROM produtos");
    menu.listing().open("SELECT * FROM produtos");
    menu.conference().confirmFromGrid(); // no row: the default stays
    EXPECT_EQ(view.text("edtDefault"), "2,5");
}

TEST_F(ConferencePresenter, TotalBoxAndInvoiceNumbersInTheLog) {
    onlyRow(1234.5);
    menu.store().execute("UPDATE produtos SET pVunitario = 1000");
    menu.conference().showTotal();
    // 1 x 1.00445 shows how the two lines round: 1,00 with two decimals, but 1,005 with three.
    // Rounding straight to three would give 1,004; going through 1,0045 first gives the expected
    // figure.
    menu.store().execute("UPDATE produtos SET pQTD = 1, pVunitario = 1.00445");
    menu.conference().showTotal();
    EXPECT_EQ(view.informations,
              (std::vector<std::string>{"R$1.234.500,00\r\nou\r\nR$1.234.500,000", "R$1,00\r\nou\r\nR$1,005"}));

    // A second invoice number, logged after 10: the list is not in numeric order.
    menu.store().execute("INSERT INTO produtos (pNF) VALUES ('9')");
    menu.conference().listInvoices();
    const std::vector<std::string> expected = {
        "", std::string(store::kLogSeparator), "NFe\u00B4s Atendidas:", "10", "9", std::string(store::kLogSeparator),
        ""};
    EXPECT_EQ(view.logLines, expected);
}

TEST_F(ConferencePresenter, MarkingErrorsAreLoggedAndTheListingStillReopens) {
    onlyRow(1);
    // Comes before the trigger, which would block it. It also makes the row match, because a row
    // trigger fires only for rows an UPDATE reaches, and markAllMatching needs one to fail on.
    menu.store().execute("UPDATE produtos SET pQTDConf = pQTD");
    menu.store().execute(
        "CREATE TRIGGER no_updates BEFORE UPDATE ON produtos BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    menu.conference().markAllMatching();
    menu.conference().markCurrent();
    // One line for each call: the first failure neither escapes nor keeps the second command from
    // running.
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"Erro: bloqueado", "Erro: bloqueado"}));
    EXPECT_TRUE(menu.listing().isOpen());
    EXPECT_EQ(view.text("lbQTD"), "1 produtos");
}
