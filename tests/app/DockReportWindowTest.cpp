// The divergence report's save dialog and the box of cancelled invoices, driven in the real window: the dialog
// offers the two kinds and the file gets the chosen kind's extension; an import of cancelled invoices ends with one
// box that names them.
#include "FileBytes.h"
#include "TestData.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Runs `act` on the save dialog as soon as it is the modal window; waits for the condition, not for a time.
void onSaveDialog(std::function<void(QFileDialog*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start(10);
}

// Picks a kind in the dialog's type box by keyboard, as a person does, types a bare name and saves.
void saveAs(QFileDialog* dialog, int kind, const QString& name) {
    auto* kinds = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(fileName, nullptr);
    kinds->setFocus();
    while (kinds->currentIndex() != kind)
        QTest::keyClick(kinds, kind > kinds->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    fileName->setText(name);
    static_cast<QDialog*>(dialog)->accept(); // as the Save button does
}

} // namespace

TEST_F(WindowTest, TheDivergenceDialogOffersPdfAndCsvAndAddsTheChosenExtension) {
    openWindow({{"A1", "ARROZ", 3}});
    window->menu().store().execute("UPDATE produtos SET pQTDConf = 1, pVunitario = 2");
    const struct {
        int kind;
        const char* typed;
        const char* written;
    } cases[] = {
        {1, "relatorio", "relatorio.csv"},
        {0, "folha", "folha.pdf"},
        {1, "nomeado.pdf", "nomeado.pdf"}, // a name that says its kind keeps it
    };
    for (const auto& c : cases) {
        QStringList offered;
        onSaveDialog([&](QFileDialog* dialog) {
            offered = dialog->nameFilters();
            saveAs(dialog, c.kind, c.typed);
        });
        find<QAction>("Divergencias1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(offered, (QStringList{"PDF (*.pdf)", "CSV (*.csv)"}));
        const auto file = folder.path() / c.written;
        ASSERT_TRUE(std::filesystem::exists(file)) << c.written;
        EXPECT_EQ(fileBytes(file).substr(0, 5), std::string(c.written).ends_with(".csv") ? "\xEF\xBB\xBFNF" : "%PDF-")
            << c.written;
        if (std::string_view(c.typed) != c.written) {
            EXPECT_FALSE(std::filesystem::exists(folder.path() / c.typed));
        }
    }
}

TEST_F(WindowTest, AnImportOfCancelledInvoicesEndsWithOneBoxNamingThem) {
    GONDAR_REQUIRE_SAMPLES();
    openWindow({});
    std::filesystem::create_directories(folder.path() / "xmls");
    for (const char* name : {"sped-da_nfeproc_cancel_retevento_appended.xml",
                             "nfedanfe_nfeproc_bom_event_inside_nfe.xml", "nfelib_nfeproc_sp_1item.xml"})
        std::filesystem::copy_file(sampleNfeDir() / name, folder.path() / "xmls" / name);

    std::vector<QString> informations;
    int questions = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (auto* no = box->button(QMessageBox::No)) { // keep the rows? complementary information?
            ++questions;
            no->click();
            return;
        }
        informations.push_back(box->text());
        box->accept();
    });
    poll.start(10);
    find<QAbstractButton>("btnProcessarXMLs")->click();
    QApplication::processEvents();
    poll.stop();

    EXPECT_EQ(questions, 2);
    ASSERT_EQ(informations.size(), 1u);
    const std::string text = informations[0].toStdString();
    // The files come in the order the folder lists them.
    for (const char* line : {"ATENÇÃO: 2 NF-e CANCELADAS entre os XMLs importados:\n\n",
                             "NF-e nº 1450 — EMPRESA EXEMPLO LTDA (06990590000123) — protocolo não informado\n",
                             "NF-e nº 57366 — FIMATEC TEXTIL LTDA (58716523000119) — protocolo 135210128997350\n",
                             "\nOs itens dessas notas foram importados; confira antes de receber a mercadoria."})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
}
