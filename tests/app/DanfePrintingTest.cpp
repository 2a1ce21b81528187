/*
 * Checks the printing of invoices from an XML file picked in a dialog and from a batch of staged
 * files. Pages go to a preview that only records them, while the fake view keeps log lines,
 * captions and window state. Both routes end in a single show call holding the pages of all the
 * documents, or in none when there is nothing to print. The batch is started and then waited for,
 * and its results are read only after that wait.
 */
#include "FakeView.h"
#include "NfeXmlBuilder.h"
#include "TempWorkspace.h"
#include "app/shell/DanfePrinting.h"
#include "store/staging/XmlSelection.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Keeps a copy of the pages of each show call, so the size of shown tells how many previews were
// opened.
struct RecordingPreview : app::DanfePreview {
    void show(const std::vector<danfe::Page>& pages) override { shown.push_back(pages); }
    void close() override {}
    std::vector<std::vector<danfe::Page>> shown;
};

class DanfePrinting : public ::testing::Test {
protected:
    DanfePrinting() : workspace(folder.path()), printing(workspace, documents, view) {
        // Done in the body because preview is declared after printing and does not exist yet while
        // the initialisers run.
        printing.setPreview(&preview);
        // An output stream does not create missing folders, so write() needs this one to be there.
        std::filesystem::create_directories(workspace.stagingFolder());
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. Binary mode keeps the bytes as given.
    std::filesystem::path write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Collects the successive captions of the batch button in the order they were set, not just
    // the last one.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& [control, text] : view.texts)
            if (control == "btnImpNotas") out.push_back(text);
        return out;
    }
    static NfeDocument invoice(int number) {
        NfeDocument document;
        document.nNF = number;
        return document;
    }

    TempFolder folder;
    store::Workspace workspace;
    FakeView view;
    nfe::TNotasFiscais documents;
    app::DanfePrinting printing;
    RecordingPreview preview;
};

} // namespace

TEST_F(DanfePrinting, CancellingTheDialogLoadsLogsAndShowsNothing) {
    // No file was queued in chosenFiles, which the fake dialog reports as cancelled.
    printing.printChosenXml(std::string(store::kXmlOpenFilter));
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(view.logLines.empty());
    ASSERT_EQ(view.openRequests.size(), 1u);
    EXPECT_FALSE(view.openRequests[0].multiple);
    EXPECT_EQ(view.openRequests[0].title, "Abrir XML");
}

TEST_F(DanfePrinting, TwoDocumentsInOneFileShareOnePreviewEachNumberingItsPages) {
    const auto file = write(folder.path() / "duas.xml", nfeProcFile({invoice(1), invoice(2)}));
    view.chosenFiles.push_back({file.string()});
    printing.printChosenXml(std::string(store::kXmlOpenFilter));
    ASSERT_EQ(preview.shown.size(), 1u);
    const auto& pages = preview.shown[0];
    ASSERT_EQ(pages.size(), 2u);
    // documentIndex counts from 0 across the file, while number starts again at 1 for the second
    // document.
    EXPECT_EQ(pages[0].documentIndex, 0);
    EXPECT_EQ(pages[1].documentIndex, 1);
    EXPECT_EQ(pages[1].number, 1);
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"************Chave NF-e**********", "",
                                                       "********************************"}));
}

TEST_F(DanfePrinting, AFileWithoutADocumentStopsAfterTheFirstMarker) {
    // Well-formed XML without an invoice: the opening marker is logged, the closing one is not,
    // and no error box appears.
    const auto file = write(folder.path() / "evento.xml", "<procEventoNFe/>");
    view.chosenFiles.push_back({file.string()});
    printing.printChosenXml(std::string(store::kXmlOpenFilter));
    EXPECT_EQ(view.logLines, std::vector<std::string>{"************Chave NF-e**********"});
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(DanfePrinting, BatchOfThreeStagedFiles) {
    for (int i = 1; i <= 3; ++i) write(workspace.stagingFolder() / (std::to_string(i) + ".xml"), nfeProcFile({invoice(i)}));
    printing.startBatch();
    // Already disabled when startBatch returns; waitForBatch must run before the window is
    // expected back.
    EXPECT_FALSE(view.windowEnabled);
    printing.waitForBatch();
    // One caption for each file as it is taken up, then the button's usual text again.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Processando 1 NFes...", "Processando 2 NFes...",
                                                    "Processando 3 NFes...", "Imprimir Varias NFEs (XML)"}));
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].size(), 3u);
    EXPECT_EQ(documents.Count(), 3);
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.waitCursor);
    ASSERT_EQ(view.logLines.size(), 10u);
    EXPECT_EQ(view.logLines[5], "fim do processo dos xmls...");
    EXPECT_EQ(view.logLines[9], "-----------------------------");
}

TEST_F(DanfePrinting, BatchWithoutFilesOrWithABrokenFileEndsEnabled) {
    printing.startBatch();
    printing.waitForBatch();
    // An empty staging folder stops the batch after its two opening lines, so no closing line is
    // logged.
    EXPECT_EQ(view.logLines, (std::vector<std::string>{"-----------------------------", "inicio do processo de xmls..."}));
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.waitCursor);

    // The invoice element is there but has no content. The batch must still give back the window,
    // the cursor and the button's caption, and open no preview.
    write(workspace.stagingFolder() / "quebrado.xml", "<nfeProc><NFe><infNFe versao=\"4.00\"></infNFe></NFe></nfeProc>");
    printing.startBatch();
    printing.waitForBatch();
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_EQ(view.text("btnImpNotas"), "Imprimir Varias NFEs (XML)");
}
