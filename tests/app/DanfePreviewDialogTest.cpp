// The DANFe preview opens within the free area of its screen: title bar, buttons and page in sight.
#include "app/preview/DanfePreviewDialog.h"
#include "TempWorkspace.h"
#include "danfe/output/PdfModelWriter.h"
#include "support/CommandOutput.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

using namespace gondar;

using gondar::testing::commandOutput;

namespace {

struct FitCase {
    const char* name;
    QSize wanted;
    QMargins frame;
    QRect available;
    QRect expected;
};

const FitCase kFits[] = {
    {"RoomyScreenKeepsTheSizeCentred", {900, 1000}, {8, 32, 8, 8}, {0, 0, 1920, 1160}, {510, 92, 900, 1000}},
    {"LowScreenShrinksTheHeight", {900, 1000}, {8, 32, 8, 8}, {0, 0, 1600, 960}, {350, 32, 900, 920}},
    {"NarrowScreenShrinksTheWidth", {900, 1000}, {8, 32, 8, 8}, {0, 0, 800, 1200}, {8, 112, 784, 1000}},
    {"SecondScreenBelowAPanel", {900, 1000}, {4, 24, 4, 4}, {1600, 40, 1280, 984}, {1790, 64, 900, 956}},
    {"NoFrame", {900, 1000}, {}, {0, 0, 1600, 1000}, {350, 0, 900, 1000}},
};

class FitOnScreen : public ::testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(FitOnScreen, ClientAndFrameLieInsideTheFreeArea) {
    const auto& fit = GetParam();
    const QRect client = app::fitOnScreen(fit.wanted, fit.frame, fit.available);
    EXPECT_EQ(client, fit.expected);
    EXPECT_TRUE(fit.available.contains(client.marginsAdded(fit.frame)));
}

INSTANTIATE_TEST_SUITE_P(Preview, FitOnScreen, ::testing::ValuesIn(kFits),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DanfePreviewDialog, OverAMaximisedWindowItsFrameAndButtonsLieWithinTheScreen) {
    QMainWindow owner;
    owner.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect available = owner.screen()->availableGeometry();
    // An A4 page at the first zoom wants more height than this screen has once the frame is counted.
    ASSERT_LE(available.height(), 1000);

    danfe::Page page;
    page.size = QSizeF(595, 842);
    app::DanfePreviewDialog preview({page}, &owner);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(preview.frameGeometry()))
        << preview.frameGeometry().y() << "+" << preview.frameGeometry().height();
    EXPECT_GT(preview.geometry().top(), preview.frameGeometry().top()); // the frame's top: its title bar
    const auto buttons = preview.findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QPushButton* button : buttons)
        EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            << button->text().toStdString();
}

// Printing draws from the paper's corner: the printable area is the whole sheet, so the page model's own margins are
// the only ones and nothing shifts by the printer's.
TEST(DanfePreviewPrinting, ThePrinterUsesTheWholeSheet) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_NE(printer.pageRect(QPrinter::DevicePixel), printer.paperRect(QPrinter::DevicePixel))
        << "a fresh printer has margins, else this test shows nothing";
    app::usePaperCorner(printer);
    EXPECT_EQ(printer.pageRect(QPrinter::DevicePixel), printer.paperRect(QPrinter::DevicePixel));
    EXPECT_EQ(printer.pageRect(QPrinter::DevicePixel).topLeft(), QPointF(0, 0));
}

namespace {} // namespace

// "Salvar PDF" writes the pages with the program's own PDF writer, the one the DANFe files and the reports use:
// its texts read back as text, and the file names that writer as its producer.
TEST(DanfePreviewDialog, SalvarPdfWritesThePagesWithTheProgramsOwnWriter) {
    if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext or pdfinfo not installed";
    gondar::testing::TempFolder folder;
    const auto file = folder.path() / "danfe.pdf";
    danfe::Page page;
    page.size = QSizeF(794, 1123);
    danfe::TextElement text;
    text.box = QRectF(100, 100, 500, 40);
    text.font.size = 12;
    text.lines = {"NOTA FISCAL DE CONFERÊNCIA 000.012.345"};
    page.bands.push_back({"Teste", danfe::BandKind::Header, 0, 200, {text}});
    app::DanfePreviewDialog preview({page, page});
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));

    QPushButton* save = nullptr;
    for (auto* button : preview.findChildren<QPushButton*>())
        if (button->text() == "Salvar PDF") save = button;
    ASSERT_NE(save, nullptr);
    bool chosen = false;
    QTimer::singleShot(200, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(QString::fromStdString(file.string()));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which takes the selected name
            chosen = true;
        }
    });
    save->click();
    ASSERT_TRUE(chosen) << "the save dialog did not open";
    ASSERT_TRUE(std::filesystem::exists(file));

    const std::string quoted = "'" + file.string() + "'";
    const std::string texts = commandOutput("pdftotext -enc UTF-8 " + quoted + " -");
    EXPECT_NE(texts.find("NOTA FISCAL DE CONFERÊNCIA 000.012.345"), std::string::npos) << texts;
    const std::string info = commandOutput("pdfinfo " + quoted);
    EXPECT_NE(info.find("Producer:        " + std::string(danfe::kProdutorPdf)), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           DANFe"), std::string::npos) << info;
}
