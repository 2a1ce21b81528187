// "Apagar Tudo", "BACKUP" and "Excel" on the real window: the boxes of the search choose the rows, the grid and the
// count follow.
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

using namespace gondar;
using namespace gondar::testing;

// The search boxes hold a column name and a value, and Button4 deletes the rows they match: of
// three rows only FEIJAO D'AGUA goes, which leaves 2. The apostrophe in the value is deliberate,
// since it would end an SQL string literal if it reached the statement unescaped.
TEST_F(WindowTest, ApagarTudoDeletesTheChosenRowsThenEverything) {
    openWindow({{"A1", "ARROZ", 1}, {"B2", "FEIJAO D'AGUA", 2}, {"C3", "SAL", 3}});
    showPage("tbNFe");
    find<QComboBox>("cbCampo")->setEditText("pDescricao");
    find<QComboBox>("edtParam")->setEditText("FEIJAO D'AGUA");
    find<QAbstractButton>("Button4")->click();
    QApplication::processEvents();
    EXPECT_EQ(window->grid()->model()->rowCount(), 2);
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "2 produtos");

    // With no column chosen the same button empties the whole table, even though edtParam still
    // holds the earlier value.
    find<QComboBox>("cbCampo")->setEditText("");
    find<QAbstractButton>("Button4")->click();
    QApplication::processEvents();
    EXPECT_EQ(window->grid()->model()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "0 produtos");
    // SQLite keeps AUTOINCREMENT counters in sqlite_sequence, and a plain DELETE leaves them as
    // they were. A seq of 0 means the numbering was restarted too, so the next product inserted
    // gets 1.
    EXPECT_EQ(window->menu().store().select("SELECT seq FROM sqlite_sequence").at(0).at(0), store::Value(0));
}

TEST_F(WindowTest, BackupWritesBakJsonAndSaysSoInABox) {
    openWindow({{"A1", "ARROZ", 1}});
    QString shown;
    // Queued before the click, because a modal box holds click() in its own event loop and the
    // code after it would not run until the box closed. If no box is up when the timer fires,
    // shown stays empty and the comparison below fails.
    QTimer::singleShot(0, window.get(), [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    find<QAbstractButton>("SpeedButton7")->click();
    QApplication::processEvents();
    EXPECT_EQ(shown, "Backup Realizado!!!");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "bak.json"));
}

TEST_F(WindowTest, ExcelWritesProdutosXlsInTheCurrentDirectoryAndLogsIt) {
    openWindow({{"A1", "ARROZ", 1}});
    showPage("tbNFe");
    const auto previous = std::filesystem::current_path();
    // The export writes to the working directory, which belongs to the whole process. It is put
    // back before the first ASSERT, so a failing check cannot leave later tests running in this
    // folder.
    std::filesystem::current_path(folder.path());
    find<QAbstractButton>("Button2")->click();
    QApplication::processEvents();
    std::filesystem::current_path(previous);
    const std::filesystem::path file = folder.path() / "produtos.xls";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string logged = "Planilha gravada em ";
    logged += file.string();
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().contains(QString::fromStdString(logged)))
        << find<QPlainTextEdit>("Memo1")->toPlainText().toStdString();
}

// "RESTAURAR BACKUP" with a backup whose second row has a text for a quantity: answered "No" (empty the table
// first), the error box names the row and column, the grid keeps its rows and the window takes commands again.
TEST_F(WindowTest, RestoreRefusesABadBackupAndTheGridKeepsItsRows) {
    openWindow({{"A1", "ARROZ", 1}, {"B2", "FEIJAO", 2}, {"C3", "SAL", 3}});
    showPage("tbNFe");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the restore reads it.
    std::ofstream(folder.path() / "bak.json")
        << "{\"FDBS\":{\"Manager\":{\"TableList\":[{\"RowList\":[{\"Original\":{\"pCOD\":\"N1\",\"pQTD\":1}},"
           "{\"Original\":{\"pCOD\":\"N2\",\"pQTD\":\"duas\"}}]}]}}}";
    QStringList shown;
    // A repeating timer, since two boxes follow each other within one click: the question, which
    // has a No button, and then the error, which is just closed.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown << box->text();
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else
            box->close();
    });
    boxes.start(10);
    find<QAbstractButton>("SpeedButton8")->click();
    QApplication::processEvents();
    boxes.stop();
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown.at(0), "Deseja manter os dados atuais?");
    EXPECT_TRUE(shown.at(1).contains("a linha 2 traz na coluna pQTD um texto onde se espera um número"))
        << shown.at(1).toStdString();
    EXPECT_EQ(window->grid()->model()->rowCount(), 3);
    EXPECT_EQ(find<QLabel>("lbQTD")->text(), "3 produtos");
    // The database is asked as well as the grid: the 3 rows must survive in the table itself,
    // although the answer was to empty it first.
    EXPECT_EQ(window->menu().store().select("SELECT COUNT(*) FROM produtos").at(0).at(0), store::Value(3));
    EXPECT_TRUE(window->isEnabled());
}
