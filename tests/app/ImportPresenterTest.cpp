// The import as the window runs it: its questions in their order, the answers kept in the check boxes, the
// caption, the count label and the log panel.
#include "FakeView.h"
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "app/shell/Menu.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;
using app::Answer;

namespace {

// Unticks "Inf Comp" once the count label shows the given text, as a person clicking during the run.
class ClickingView : public FakeView {
public:
    void setText(std::string_view control, std::string_view text) override {
        FakeView::setText(control, text);
        if (control == "lbQTD" && text == untickAt) setChecked("chInfCpl", false);
    }
    std::string untickAt;
};

class ImportPresenter : public ::testing::Test {
protected:
    ImportPresenter() : menu(folder.path(), view, store::NumberFormat(QLocale(QLocale::Portuguese, QLocale::Brazil))) {
        menu.formCreate();
        menu.formShow();
        std::filesystem::create_directories(folder.path() / "xmls");
    }
    void stage(const std::string& name, int number, int items) {
        NfeDocument document;
        document.nNF = number;
        document.key = accessKeyFor(number);
        document.infCpl = "Palete: 0042 LACRE: 1";
        document.items.assign(static_cast<std::size_t>(items), NfeItem{});
        std::ofstream(folder.path() / "xmls" / name, std::ios::binary) << nfeProcFile({document});
    }
    std::int64_t count(const std::string& where = "1=1") {
        return menu.store().select("SELECT COUNT(*) FROM produtos WHERE " + where)[0][0].integer();
    }

    TempFolder folder;
    ClickingView view;
    app::Menu menu;
};

} // namespace

TEST_F(ImportPresenter, QuestionsInTheirOrderAndTheAnswersInTheCheckBoxes) {
    const struct {
        std::deque<Answer> answers;
        std::size_t questions;
        bool infCpl, tdsInf;
        std::int64_t withInfCpl;
    } cases[] = {
        {{Answer::No, Answer::No}, 2, false, false, 0},
        {{Answer::No, Answer::Yes, Answer::No}, 3, true, false, 2},
        {{Answer::No, Answer::Yes, Answer::Yes}, 3, true, true, 5},
        {{Answer::No, Answer::No}, 2, false, false, 0}, // "Todas Inf" keeps its state and has no effect
    };
    stage("a.xml", 1, 3);
    stage("b.xml", 2, 2);
    const std::vector<std::string> questions = {"Deseja manter os dados atuais?",
                                                "Deseja adicionar informações complementares?",
                                                "Deseja adicionar em todos os produtos?"};
    for (const auto& c : cases) {
        view.questions.clear();
        view.answers = c.answers;
        menu.actGondarsExecute();
        EXPECT_EQ(view.questions, std::vector<std::string>(questions.begin(), questions.begin() + c.questions));
        EXPECT_EQ(view.isChecked("chInfCpl"), c.infCpl);
        if (c.infCpl) {
            EXPECT_EQ(view.isChecked("chTdsInf"), c.tdsInf);
        }
        EXPECT_EQ(count(), 5);
        EXPECT_EQ(count("nInfCpl IS NOT NULL"), c.withInfCpl);
    }
    EXPECT_TRUE(view.isChecked("chTdsInf"));
}

TEST_F(ImportPresenter, CancelAtTheFirstQuestionDoesNothing) {
    stage("a.xml", 1, 2);
    view.answers = {Answer::Cancel};
    menu.actGondarsExecute();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_TRUE(view.logLines.empty());
    EXPECT_EQ(view.text("btnProcessarXMLs"), "");
}

TEST_F(ImportPresenter, CaptionCountLabelAndLogAtTheEnd) {
    stage("a.xml", 1, 2);
    stage("b.xml", 2, 0);
    stage("c.xml", 3, 1);
    view.log("antes");
    view.answers = {Answer::Yes, Answer::No};
    view.texts.clear();
    menu.actGondarsExecute();
    EXPECT_EQ(view.text("btnProcessarXMLs"), "3 XMLs processados...");
    EXPECT_EQ(view.text("lbQTD"), "3 produtos");
    ASSERT_EQ(view.logLines.size(), 7u); // cleared first
    EXPECT_EQ(view.logLines[1], "inicio do processo de xmls...");
    EXPECT_EQ(view.logLines[5], "fim do processo de xmls...");
    // The count label follows every stored invoice (its rows are stored together), the caption every file.
    std::vector<std::string> counts, captions;
    for (const auto& [control, text] : view.texts)
        (control == "lbQTD" ? counts : control == "btnProcessarXMLs" ? captions : counts).push_back(text);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"1 XMLs processados...", "2 XMLs processados...", "3 XMLs processados..."}));
    const bool twoFirst = view.logLines[2] == "a.xml"; // the folder lists the files in an order of its own
    EXPECT_NE(std::find(counts.begin(), counts.end(), twoFirst ? "2 produtos" : "1 produtos"), counts.end());
    EXPECT_EQ(std::find(counts.begin(), counts.end(), twoFirst ? "1 produtos" : "4 produtos"), counts.end());
    EXPECT_EQ(counts.back(), "3 produtos");
    EXPECT_TRUE(view.informations.empty());
    EXPECT_EQ(menu.listing().currentRow(), 0);
}

TEST_F(ImportPresenter, NotKeepingWithAnEmptyStagingFolderShowsZero) {
    menu.store().execute("INSERT INTO produtos (pCOD) VALUES ('A')");
    menu.listing().open("SELECT * FROM produtos");
    view.answers = {Answer::No, Answer::No};
    menu.actGondarsExecute();
    EXPECT_EQ(view.text("lbQTD"), "0 produtos");
    EXPECT_EQ(menu.listing().rowCount(), 0);
    EXPECT_EQ(view.logLines,
              (std::vector<std::string>{std::string(store::kLogSeparator), "inicio do processo de xmls..."}));
}

// "Inf Comp" unticked while the import runs: the rule changes from the next invoice on, as the window takes clicks
// between invoices, whose rows are stored together.
TEST_F(ImportPresenter, TheCheckBoxesChangedDuringTheRunApplyFromTheNextInvoice) {
    stage("a.xml", 1, 2);
    stage("b.xml", 2, 2);
    view.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    view.untickAt = "2 produtos"; // after the first invoice
    menu.actGondarsExecute();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(menu.store().select("SELECT ID FROM produtos WHERE nInfCpl IS NOT NULL ORDER BY ID"),
              (std::vector<std::vector<store::Value>>{{1}, {2}}));
    EXPECT_FALSE(view.isChecked("chInfCpl"));
}

// A file that cannot be read ends the import with its error; the count label is left as the last row set it.
TEST_F(ImportPresenter, AnUnreadableFileEndsTheImportWithItsError) {
    std::ofstream(folder.path() / "xmls" / "evento.xml") << "<procEventoNFe/>";
    view.answers = {Answer::Yes, Answer::No};
    menu.handle([&] { menu.actGondarsExecute(); });
    EXPECT_EQ(view.errors, std::vector<std::string>{"Argument out of range"});
    EXPECT_EQ(view.logLines.back(), "evento.xml");
}
