// "Selecionar XMLs" as the window runs it: the dialog, the caption, and the one error line.
#include "app/shell/XmlSelectionPresenter.h"
#include "FakeView.h"
#include "TempWorkspace.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

// Reads the raw bytes, so nothing is translated before a comparison. A file that cannot be opened
// gives an empty string, which fails a comparison with the expected text instead of throwing.
std::string stagedFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the presenter on a real temporary workspace with a scripted view. The members are built in
// the order they are declared: the folders come before the paths taken from them, and the view and
// selection before the presenter that is given both.
class Staging : public ::testing::Test {
protected:
    Staging() : workspace(root.path()), selection(workspace), presenter(view, selection) {
        fs::create_directories(source / "a");
        fs::create_directories(source / "b");
    }
    // Creates the parent folders first, because a file stream does not. The unnamed stream closes
    // at the end of its statement, so the text is on disk when the path is returned.
    fs::path make(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path staged(const char* name) const { return workspace.stagingFolder() / name; }
    void choose(std::vector<fs::path> files) {
        std::vector<std::string> paths;
        for (const auto& f : files)
            paths.push_back(f.string());
        // Queues the whole list as the answer to one dialog; a test that queues nothing gets a
        // cancelled dialog.
        view.chosenFiles.push_back(paths);
    }
    void select() { presenter.selectAndStage(std::string(store::kXmlOpenFilter)); }

    TempFolder root, elsewhere;
    fs::path source = elsewhere.path();
    store::Workspace workspace;
    FakeView view;
    store::XmlSelection selection;
    app::XmlSelectionPresenter presenter;
};

} // namespace

TEST_F(Staging, CopiesTheChosenFilesReplacingOnesOfTheSameName) {
    make(staged("1.xml"), "old");
    // The third name has its extension in capitals and must be staged and counted like the others.
    choose({make(source / "a/1.xml", "new"), make(source / "a/2.xml", "two"), make(source / "a/3.XML", "three")});
    select();
    EXPECT_EQ(stagedFileText(staged("1.xml")), "new");
    EXPECT_EQ(stagedFileText(staged("3.XML")), "three");
    EXPECT_EQ(view.text("btnXMLs"), "3 XMLs Selecionados");
    EXPECT_TRUE(view.logLines.empty());
    ASSERT_EQ(view.openRequests.size(), 1u);
    EXPECT_EQ(view.openRequests[0].title, "Abrir XML");
    EXPECT_TRUE(view.openRequests[0].multiple);
}

TEST_F(Staging, TheLastOfTwoSameNamedFilesWins) {
    choose({make(source / "a/n.xml", "first"), make(source / "b/n.xml", "second")});
    select();
    EXPECT_EQ(stagedFileText(staged("n.xml")), "second");
    // The caption counts the files picked, not those left: two picks end as one staged file.
    EXPECT_EQ(view.text("btnXMLs"), "2 XMLs Selecionados");
}

TEST_F(Staging, AMissingFileStopsTheCopyAndIsLogged) {
    // The middle file is never created. Copying follows the chosen order, so 1.xml is already
    // staged when the error comes, 3.xml is not reached, and the caption keeps its initial text.
    choose({make(source / "a/1.xml", "1"), source / "a/nada.xml", make(source / "a/3.xml", "3")});
    select();
    EXPECT_TRUE(fs::exists(staged("1.xml")));
    EXPECT_FALSE(fs::exists(staged("3.xml")));
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Erro: The specified file was not found"});
    EXPECT_EQ(view.text("btnXMLs"), "Selecionar XMLs");
}

TEST_F(Staging, EmptyingFirstAndCancelling) {
    make(staged("velho.xml"), "x");
    make(staged("outro.txt"), "kept: not an xml");
    view.setChecked("chApaga", true);
    select(); // no files scripted: the dialog is cancelled
    EXPECT_FALSE(fs::exists(staged("velho.xml")));
    EXPECT_TRUE(fs::exists(staged("outro.txt")));
    EXPECT_EQ(view.text("btnXMLs"), "Selecionar XMLs");
    EXPECT_TRUE(view.logLines.empty());
}

TEST_F(Staging, AReadOnlyStagedFileStaysAndIsReportedAfterTheDialog) {
    const auto locked = make(staged("a.xml"), "locked");
    // On Linux a removal is decided by the folder's permissions, not the file's, so the refusal
    // has to come from the staging code looking at the file itself.
    fs::permissions(locked, fs::perms::owner_read);
    view.setChecked("chApaga", true);
    choose({make(source / "a/novo.xml", "n")});
    select();
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_TRUE(fs::exists(staged("novo.xml")));
    EXPECT_EQ(view.logLines, std::vector<std::string>{"Erro: Acesso negado"});
    EXPECT_EQ(view.text("btnXMLs"), "1 XMLs Selecionados");
}

TEST_F(Staging, AFilePickedFromTheStagingFolderItselfSurvives) {
    // Source and target are the same file here, so a plain overwriting copy could empty it before
    // reading it.
    const auto inPlace = make(staged("aqui.xml"), "content");
    choose({inPlace});
    select();
    EXPECT_EQ(stagedFileText(inPlace), "content");
    EXPECT_EQ(view.text("btnXMLs"), "1 XMLs Selecionados");
}

TEST_F(Staging, DeletingStagedFilesOnlyWhenAsked) {
    presenter.deleteStagedWhenAsked(); // no folder yet: nothing to do, no error
    make(staged("1.xml"), "1");
    presenter.deleteStagedWhenAsked();
    EXPECT_TRUE(fs::exists(staged("1.xml")));
    view.setChecked("chApaga", true);
    presenter.deleteStagedWhenAsked();
    EXPECT_FALSE(fs::exists(staged("1.xml")));
    EXPECT_TRUE(view.logLines.empty());
    // The three calls must pump the view at least three times in total, though only the last has a
    // file to delete.
    EXPECT_GE(view.pumps, 3);
}
