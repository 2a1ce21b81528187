// "BACKUP" and "RESTAURAR BACKUP" as the window runs them: the question, the boxes, the running count in the
// count label, and the window taking no command during the restore.
#include "FakeView.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;
using app::Answer;

namespace {

// Records whether the window was enabled when each count of stored rows was shown.
class RecordingView : public FakeView {
public:
    void setText(std::string_view control, std::string_view text) override {
        FakeView::setText(control, text);
        if (control == "lbQTD" && text.ends_with(" inseridos...")) enabledWhileStoring.push_back(windowEnabled);
    }
    std::vector<bool> enabledWhileStoring;
};

class MaintenancePresenter : public ::testing::Test {
protected:
    MaintenancePresenter()
        : menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))) {
        menu.formCreate();
        menu.formShow();
        menu.store().execute("INSERT INTO produtos (pCOD, pQTD) VALUES ('A', 1), ('B', 2)");
        menu.listing().open("SELECT * FROM produtos");
    }
    std::int64_t rows() { return menu.store().select("SELECT COUNT(*) FROM produtos")[0][0].integer(); }

    TempFolder folder;
    RecordingView view;
    app::Menu menu;
};

} // namespace

TEST_F(MaintenancePresenter, BackupThenRestoreAsksKeepsOrReplacesAndSaysSo) {
    menu.speedButton7Click();
    EXPECT_EQ(view.informations, std::vector<std::string>{"Backup Realizado!!!"});

    view.answers = {Answer::Yes};
    view.texts.clear();
    menu.speedButton8Click();
    EXPECT_EQ(view.questions, std::vector<std::string>{"Deseja manter os dados atuais?"});
    EXPECT_EQ(view.informations.back(), "Backup Restaurado!!!");
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(view.enabledWhileStoring, (std::vector<bool>{false, false}));
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_EQ(view.text("lbQTD"), "4 produtos");
    std::vector<std::string> counts;
    for (const auto& [control, text] : view.texts)
        if (control == "lbQTD") counts.push_back(text);
    EXPECT_EQ(counts, (std::vector<std::string>{"2 produtos", "1 inseridos...", "2 inseridos...", "4 produtos"}));

    view.answers = {Answer::No};
    menu.speedButton8Click();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(view.informations.size(), 3u);
}

TEST_F(MaintenancePresenter, CancelChangesNothingAndSaysNothing) {
    menu.speedButton7Click();
    view.informations.clear();
    view.answers = {Answer::Cancel};
    menu.speedButton8Click();
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(view.informations.empty());
}

// A refused restore leaves the window usable, the table as it was, and no success box; the error box says why.
TEST_F(MaintenancePresenter, AFailedRestoreOrBackupShowsOnlyTheError) {
    view.answers = {Answer::No};
    menu.handle([&] { menu.speedButton8Click(); }); // no bak.json
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_TRUE(view.informations.empty());
    EXPECT_EQ(rows(), 2);

    std::filesystem::create_directory(folder.path() / "bak.json"); // cannot be written as a file
    menu.handle([&] { menu.speedButton7Click(); });
    EXPECT_EQ(view.errors.size(), 2u);
    EXPECT_TRUE(view.informations.empty());
}

TEST_F(MaintenancePresenter, ApagarTudoTakesTheColumnAndValueOfTheSearchRow) {
    view.setText("cbCampo", "pCOD");
    view.setText("edtParam", "B");
    menu.button4Click();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(view.text("lbQTD"), "1 produtos");
}
