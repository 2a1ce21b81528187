// Files and folders dropped on the real window: staged as the selection stages them, then the after-action; and
// the rows of a cancelled invoice drawn in their own colour, with a warning at every count of one.
#include "NfeXmlBuilder.h"
#include "WindowFixture.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RadioGroup.h"
#include "store/import/ImportedInvoices.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

using namespace gondar;
using namespace gondar::testing;
namespace fs = std::filesystem;

namespace {

class FileDrop : public WindowTest {
protected:
    void SetUp() override {
        openWindow({{"A1", "ARROZ", 5}, {"B2", "FEIJAO", 2}});
        showPage("tbNFe");
    }
    // What the desktop sends while dragging files over `target` and letting them go; whether the drag was taken.
    static bool dropOn(QWidget* target, const std::vector<fs::path>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
        data.setUrls(urls);
        const QPointF at = QRectF(target->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
    std::set<std::string> staged() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / "xmls"))
            names.insert(entry.path().filename().string());
        return names;
    }
    QString logText() const { return find<QPlainTextEdit>("Memo1")->toPlainText(); }

    TempFolder dragged; // the desktop folder the files come from
};

void makeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

TEST_F(FileDrop, DroppedFilesAndFoldersAreStagedLikeASelection) {
    const fs::path from = dragged.path();
    makeFile(from / "pedido" / "nfe" / "a.xml", nfeProcFile({NfeDocument{}}));
    makeFile(from / "pedido" / "anexos.zip", "PK");
    makeFile(from / "pedido" / "leia-me.txt", "texto");
    makeFile(from / "c.XML", "<c/>");
    makeFile(from / "danfe.pdf", "%PDF");
    ASSERT_TRUE(dropOn(window.get(), {from / "pedido", from / "c.XML", from / "danfe.pdf"}));
    EXPECT_EQ(staged(), (std::set<std::string>{"a.xml", "anexos.zip", "c.XML"}));
    EXPECT_EQ(find<QAbstractButton>("btnXMLs")->text(), "3 XMLs Selecionados");
    EXPECT_TRUE(logText().contains("danfe.pdf ignorado: não é XML nem ZIP")) << logText().toStdString();
}

// Let go over the search field, which takes dropped text of its own: the files are staged, the field stays empty.
TEST_F(FileDrop, FilesLetGoOverATextFieldAreStagedNotTyped) {
    makeFile(dragged.path() / "a.xml", "<a/>");
    auto* search = find<QLineEdit>("Edit1");
    ASSERT_TRUE(search->acceptDrops());
    ASSERT_TRUE(dropOn(search, {dragged.path() / "a.xml"}));
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(staged(), (std::set<std::string>{"a.xml"}));
}

// With "Grava produtos" chosen, the import asks its first question after the drop as after a selection.
TEST_F(FileDrop, TheAfterActionRunsAsAfterASelection) {
    find<app::RadioGroup>("rgXMLs")->setSelectedIndex(0);
    makeFile(dragged.path() / "a.xml", nfeProcFile({NfeDocument{}}));
    QString asked;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->close(); // closing the box cancels the import
        }
    });
    watch.start(10);
    ASSERT_TRUE(dropOn(window.get(), {dragged.path() / "a.xml"}));
    watch.stop();
    EXPECT_EQ(asked, "Deseja manter os dados atuais?");
}

// The rows of an invoice recorded cancelled take their own colour; a count of one of them leaves a warning.
TEST_F(FileDrop, RowsOfACancelledInvoiceAreColouredAndTheirCountWarned) {
    auto& store = window->menu().store();
    store::ImportedInvoices(store).prepare();
    store.execute("INSERT INTO nfe_importadas (chave, numero, primeiro_id, ultimo_id, linhas, cancelada) "
                  "VALUES (?, '10', 1, 1, 1, 1)",
                  {accessKeyFor(10)});
    window->menu().listing().open("SELECT * FROM produtos");
    QApplication::processEvents();
    const QImage image = window->grid()->viewport()->grab().toImage();
    const auto background = [&](int row) {
        return image.pixelColor(window->grid()->visualRect(window->grid()->model()->index(row, 1)).topLeft() +
                                QPoint(1, 1));
    };
    EXPECT_EQ(background(0), app::kCancelledRowColor);
    EXPECT_EQ(background(1), app::kEvenRowColor);
    auto* legend = find<QLabel>("lbCanceladas");
    EXPECT_EQ(legend->palette().color(QPalette::Window), app::kCancelledRowColor);
    EXPECT_TRUE(legend->isVisible());

    window->menu().listing().moveTo(1);
    window->menu().conference().confirmFromGrid();
    EXPECT_FALSE(logText().contains("CANCELADA"));
    window->menu().listing().moveTo(0);
    window->menu().conference().confirmFromGrid();
    EXPECT_TRUE(logText().contains("ATENÇÃO: A1 é da NF-e nº 10, CANCELADA: confira antes de receber a mercadoria"))
        << logText().toStdString();
}
