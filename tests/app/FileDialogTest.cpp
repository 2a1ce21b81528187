// The program's file dialogs list a folder without opening its files: a descriptor of xml.db opened and
// closed in this process would drop the locks the database connection holds.
#include "TempWorkspace.h"
#include "app/ui/FileDialogs.h"
#include "store/workspace/Workspace.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>

using namespace gondar;

namespace {

// Counts how often `file` was opened while it was watched.
class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, file.c_str(), IN_OPEN);
    }
    ~OpenWatch() { close(fd_); }
    int opens() const {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                ++count;
        return count;
    }

private:
    int fd_;
};

// Closes the dialog once Qt had time to list the folder and fetch what it shows of each entry.
void closeDialogLater() {
    QTimer::singleShot(1500, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
}

} // namespace

TEST(FileDialogs, ListingTheWorkspaceNeverOpensItsFiles) {
    gondar::testing::TempFolder folder;
    store::Workspace(folder.path()).extrairDB();
    std::ofstream(folder.path() / "nota.xml") << "<NFe/>";
    const auto database = folder.path() / "xml.db";
    const QString dir = QString::fromStdString(folder.path().string());

    OpenWatch watchOpen(database);
    closeDialogLater();
    EXPECT_TRUE(app::chooseFilesToOpen(nullptr, "Abrir XML", dir, "Todos os arquivos (*)", true).isEmpty());
    closeDialogLater();
    EXPECT_TRUE(app::chooseFileToSave(nullptr, "Salvar", dir + "/produtos.xls", "Todos os arquivos (*)").isEmpty());
    EXPECT_EQ(watchOpen.opens(), 0);
}

// The save dialog's name gets the chosen kind's extension unless it already names one of the kinds offered.
TEST(FileDialogs, ASavedNameGetsTheExtensionOfTheChosenKind) {
    const QString kinds = "PDF (*.pdf);;CSV (*.csv)";
    const struct {
        const char* typed;
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/t/relatorio", "CSV (*.csv)", "/t/relatorio.csv"},
        {"/t/relatorio", "PDF (*.pdf)", "/t/relatorio.pdf"},
        {"/t/relatorio.csv", "PDF (*.pdf)", "/t/relatorio.csv"}, // typed as a kind offered: kept
        {"/t/RELATORIO.PDF", "PDF (*.pdf)", "/t/RELATORIO.PDF"},
        {"/t/relatorio.2026", "CSV (*.csv)", "/t/relatorio.2026.csv"},
        {"/t/relatorio.txt", "CSV (*.csv)", "/t/relatorio.txt.csv"},
        {"/t/relatoriopdf", "PDF (*.pdf)", "/t/relatoriopdf.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::withChosenExtension(c.typed, c.chosen, kinds).toStdString(), c.saved) << c.typed;
    // A kind that names no extension adds none.
    EXPECT_EQ(app::withChosenExtension("/t/x", "Todos os arquivos (*)", "Todos os arquivos (*)"), "/t/x");
    EXPECT_EQ(app::withChosenExtension("/t/x", "Todos (*.*)", "XML (*.xml);;Todos (*.*)"), "/t/x");
}
