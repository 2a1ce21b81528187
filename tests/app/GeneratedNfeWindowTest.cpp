// "Gerar XML" clicked on the real window: the DANFe preview opens, then the message with the path, and the file is
// in the workspace.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <iterator>

using namespace gondar;

namespace {

// Seeds a workspace with one product, opens the main window on it and clicks the button while a
// timer answers the modal dialogs. The timer notes each dialog before closing it, which gives the
// order, and the message box ends the wait. The file is read only after that.
class GerarXmlWindow : public gondar::testing::WindowTest {};

TEST_F(GerarXmlWindow, ClickWritesAllXmlShowsTheDanfeThenTheMessage) {
    store::Workspace(folder.path()).extrairDB();
    {
        // The inner block closes this store before the window opens the same database.
        store::ProductStore seed([&] { return folder.path() / "xml.db"; });
        seed.execute("INSERT INTO produtos (pCOD, pEAN, pDescricao, pQTD, pUND, pNF, pVunitario, pVtotal, pCFOP, pNCM) "
                     "VALUES ('A1', '', 'CAFÉ', 2, 'UN', '77', 1.5, 3, '5102', '09012100')");
    }
    window = std::make_unique<app::MainWindow>(folder.path(), QLocale(QLocale::Portuguese, QLocale::Brazil));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    std::vector<std::string> dialogs; // "preview" or the message text, in the order they came
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // A message box is also a QDialog, so it is tested for first; any other dialog counts as
        // the preview.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            dialogs.push_back(box->text().toStdString());
            box->accept();
            loop.quit();
        } else {
            dialogs.push_back("preview");
            dialog->reject();
        }
    });
    poll.start(20);
    // The click is queued to run inside exec(). Made directly, it would reach quit() before the
    // loop started, and exec() would then wait out the full 30 seconds.
    QTimer::singleShot(0, [&] { find<QAbstractButton>("Button1")->click(); });
    // If the message never comes, the wait ends here and the size check fails.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();

    const std::string path = window->menu().workspace().local() + "xml-gerado/all.xml";
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0], "preview");
    EXPECT_EQ(dialogs[1], "1 produtos em: \n" + path);
    std::ifstream in(path, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(xml.find("<xProd>CAFE</xProd>"), std::string::npos);
    EXPECT_NE(xml.find("<nNF>77</nNF>"), std::string::npos);
}

} // namespace
