// "Conferência cega" as the presenters drive it: what it hides and disables, the balance label with the count
// alone, the counts stored as outside it, and leaving it only when the receiver confirms.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// The fixture builds a whole menu over a temporary folder and a fake view, so each test drives the
// same handlers as the window does. Two rows are stored and listed, and the one opened first, A,
// is the current row the counts go to.
class BlindCount : public ::testing::Test {
protected:
    BlindCount()
        : menu(folder.path(), view, gondar::store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))) {
        menu.formCreate();
        menu.formShow();
        view.setText("edtDefault", "1");
        // A is invoiced at 2,5 so that the default of 1 leaves a difference while a typed 2,5
        // settles it. B gives the filter tests a second row to lose or regain.
        menu.store().execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF, pVunitario) VALUES "
                             "('A', 'ARROZ', 2.5, '10', 4), ('B', 'FEIJAO', 1, '10', 6)");
        menu.listing().open("SELECT * FROM produtos");
    }
    // The box changes before the handler runs, as with a real click; the handler reads the new
    // state and may put the old one back.
    void tick(bool on) {
        view.setChecked("chCega", on);
        menu.chCegaClick();
    }
    std::vector<gondar::store::Value> storedA() {
        return menu.store().select("SELECT pQTDConf, pConferido FROM produtos WHERE pCOD = 'A'").at(0);
    }
    // Walks the program's own lists of hidden and disabled controls, so an entry added there is
    // covered here too. The first one hidden or disabled ends the walk with false.
    bool allShown() {
        for (const auto field : gondar::app::kBlindHiddenFields)
            if (!view.get(field).visible) return false;
        for (const auto control : gondar::app::kBlindDisabled)
            if (!view.get(control).enabled) return false;
        return view.get("DBGrid1").hiddenColumns.empty();
    }

    gondar::testing::TempFolder folder;
    gondar::testing::FakeView view;
    gondar::app::Menu menu;
};

} // namespace

TEST_F(BlindCount, HidesTheInvoicedQuantityAndValuesAndDisablesWhatShowsADifference) {
    // Without this check the test could pass on controls that were hidden before the box was
    // ticked.
    ASSERT_TRUE(allShown());
    tick(true);
    EXPECT_TRUE(menu.blindCount());
    EXPECT_EQ(view.get("DBGrid1").hiddenColumns, (std::set<std::string>{"pQTD", "pVunitario", "pVtotal", "pConferido"}));
    // The names are spelled out instead of taken from kBlindHiddenFields, so dropping one from
    // that list fails here.
    for (const char* field : {"dbQTD", "DBEdit10", "DBEdit9", "dbConferido"})
        EXPECT_FALSE(view.get(field).visible) << field;
    for (const char* filter : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"})
        EXPECT_FALSE(view.get(filter).enabled) << filter;
    EXPECT_TRUE(view.get("spdChecar").enabled);
    // MatchesRegex must match the whole line; the clock is not fixed, so only the shape of the
    // date and time is compared.
    EXPECT_THAT(view.logLines.back(), ::testing::MatchesRegex("Conferência cega iniciada em "
                                                              "[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(view.text("lbSaldo"), "CONTADO");
    EXPECT_EQ(view.get("lbSaldo").color, gondar::app::kBalanceBlind);
}

TEST_F(BlindCount, ACountIsStoredAsOutsideItAndTheLabelShowsOnlyTheCount) {
    tick(true);
    menu.conference().confirmFromGrid(); // the invoiced 2,5 is not copied into the default: the 1 there counts
    EXPECT_EQ(view.text("edtDefault"), "1");
    // 1 counted against 2,5 invoiced is stored with its difference, hence pConferido 0.
    EXPECT_EQ(storedA(), (std::vector<gondar::store::Value>{1.0, 0}));
    EXPECT_EQ(view.text("lbSaldo"), "CONTADO = 1");
    menu.listing().setFieldText("pQTDConf", "2,5");
    menu.conference().confirmCount();
    EXPECT_EQ(storedA(), (std::vector<gondar::store::Value>{2.5, 1})); // conferred, as it would be outside
    EXPECT_EQ(view.text("lbSaldo"), "CONTADO = 2,5");
    EXPECT_EQ(view.get("lbSaldo").color, gondar::app::kBalanceBlind);

    menu.statusFilter(gondar::store::StatusFilter::QtdMenor); // disabled, and refused if reached all the same
    EXPECT_EQ(menu.listing().rowCount(), 2);
    menu.divergenciasClick(); // the report would tell the differences: not before the count ends
    EXPECT_TRUE(view.saveRequests.empty());
    ASSERT_EQ(view.informations.size(), 1u);
    EXPECT_EQ(view.informations[0], "O relatório de divergências fica disponível ao sair da conferência cega.");
}

TEST_F(BlindCount, EnteringWithAFilterShownListsEveryRow) {
    // 3 against the invoiced 2,5 puts A over, so the filter below keeps one row of the two. The
    // later 2 can then only come from the filter being dropped on entry.
    menu.listing().setFieldText("pQTDConf", "3");
    menu.conference().confirmCount();
    menu.statusFilter(gondar::store::StatusFilter::QtdMaior);
    ASSERT_EQ(menu.listing().rowCount(), 1);
    tick(true);
    EXPECT_EQ(menu.listing().rowCount(), 2);
}

TEST_F(BlindCount, LeavingAsksAndLogsTheTimeThenEverythingShowsAgain) {
    tick(true);
    // The answer is queued before the tick because the question is asked inside the click handler.
    // On No the handler must tick the box again, since tick(false) has already cleared it.
    view.answers = {gondar::app::Answer::No};
    tick(false);
    EXPECT_TRUE(menu.blindCount());
    EXPECT_TRUE(view.isChecked("chCega"));
    EXPECT_FALSE(allShown());
    // One question in all: entering asked nothing.
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_THAT(view.questions[0], ::testing::StartsWith("Sair da conferência cega?"));

    view.answers = {gondar::app::Answer::Yes};
    tick(false);
    EXPECT_FALSE(menu.blindCount());
    EXPECT_TRUE(allShown());
    EXPECT_THAT(view.logLines.back(), ::testing::MatchesRegex("Conferência cega encerrada em "
                                                              "[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(view.text("lbSaldo"), "SALDO"); // the current row was never counted
}
