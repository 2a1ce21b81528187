/*
 * Shows laid-out pages in a window, one rendered image at a time, and sends the same page models
 * to a printer or a PDF file. Paging and zooming both end in showPage, which renders the current
 * page at the current zoom. The window is placed once with an assumed frame and, if the real frame
 * turns out not to fit the screen, again after it is shown. QtDanfePreview runs the dialog modally
 * and keeps a guarded pointer to it, so that close can end it from within the nested event loop.
 */
#include "app/preview/DanfePreviewDialog.h"

#include "app/ui/FileDialogs.h"
#include "danfe/output/PdfModelWriter.h"
#include "danfe/paint/PagePainter.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace gondar::app {
namespace {

// Room for a whole page at the first zoom, where the screen has it.
const QSize kPreferredSize(900, 1000);
// A window manager's frame, assumed until the real one is known: a title bar and thin borders.
const QMargins kTypicalFrame(8, 32, 8, 8);

QMargins frameAround(const QRect& client, const QRect& frame) {
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QImage renderPage(const danfe::Page& page, double zoom) {
    QImage image((page.size * zoom).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Painting stays in page units; the scale turns them into the pixels the image was sized for.
    painter.scale(zoom, zoom);
    danfe::PintarPagina(painter, page);
    return image;
}

} // namespace

// Width and height are limited separately. With 900x1000 wanted, a free area of 1366x768 and a
// frame of 8, 32, 8, 8, the inside is 1350x728 and the client becomes 900x728, centred in it.
QRect fitOnScreen(QSize wanted, QMargins frame, QRect available) {
    const QRect inside = available.marginsRemoved(frame);
    QRect client(QPoint(0, 0), wanted.boundedTo(inside.size()));
    client.moveCenter(inside.center());
    return client;
}

DanfePreviewDialog::DanfePreviewDialog(std::vector<danfe::Page> pages, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint), pages_(std::move(pages)) {
    setWindowTitle("DANFe");
    setModal(true);
    auto* tools = new QHBoxLayout;
    const auto button = [&](const QString& caption, auto action) {
        auto* b = new QPushButton(caption, this);
        // In a dialog, push buttons are auto-default, so Enter would otherwise press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        tools->addWidget(b);
    };
    button("|<", [this] { showPage(0); });
    // May ask for page -1 on the first page; showPage clamps it, so the paging buttons need no
    // checks of their own.
    button("<", [this] { showPage(current_ - 1); });
    position_ = new QLabel(this);
    tools->addWidget(position_);
    button(">", [this] { showPage(current_ + 1); });
    button(">|", [this] { showPage(static_cast<int>(pages_.size()) - 1); });
    button("Zoom -", [this] { zoomBy(1 / 1.25); });
    button("Zoom +", [this] { zoomBy(1.25); });
    tools->addStretch();
    button("Imprimir", [this] { print(); });
    button("Salvar PDF", [this] { savePdf(); });
    button("Fechar", [this] { accept(); });
    auto* scroll = new QScrollArea(this);
    image_ = new QLabel(scroll);
    scroll->setWidget(image_);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll);
    fitToScreen(kTypicalFrame);
    showPage(0);
}

void DanfePreviewDialog::fitToScreen(QMargins frame) {
    // The screen of the window it opens over, where the user is looking.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) setGeometry(fitOnScreen(kPreferredSize, frame, screen->availableGeometry()));
}

void DanfePreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown, the real frame is known: one larger than assumed must not push the title bar off the screen.
    QTimer::singleShot(0, this, [this] {
        // The zero timer runs this once control is back in the event loop, and with the dialog as
        // its context it is dropped if the dialog is destroyed first.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen && !screen->availableGeometry().contains(frameGeometry()))
            fitToScreen(frameAround(geometry(), frameGeometry()));
    });
}

void DanfePreviewDialog::showPage(int index) {
    // Without pages the upper limit below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (pages_.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    const auto& page = pages_[static_cast<std::size_t>(current_)];
    image_->setPixmap(QPixmap::fromImage(renderPage(page, zoom_)));
    // The scroll area does not resize its widget, so the label must take the new image's size
    // itself for the scroll bars to follow.
    image_->adjustSize();
    position_->setText(
        QString("Página %1 de %2 (fl. %3/%4)").arg(current_ + 1).arg(pages_.size()).arg(page.number).arg(page.count));
}

void DanfePreviewDialog::zoomBy(double factor) {
    // From 1.0, six steps up give about 3.81 and the seventh stops at 4.0 instead of 4.77. After a
    // stop at a limit, the steps back no longer land on the earlier values.
    zoom_ = std::clamp(zoom_ * factor, 0.3, 4.0);
    showPage(current_);
}

void usePaperCorner(QPrinter& printer) {
    // Full-page mode comes first: in standard mode, margins below the printer's minimum are
    // refused.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void DanfePreviewDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setCopyCount(1);
    usePaperCorner(printer);
    // The PDF export comes preselected, as people mostly keep the DANFe as a file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::home().filePath("danfe.pdf"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    usePaperCorner(printer); // after the dialog, which may bring the chosen printer's margins
    QPainter painter(&printer);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A page break goes between pages only, so three pages make two breaks and no blank sheet
        // comes first.
        if (i) printer.newPage();
        danfe::PintarPaginaNoDispositivo(painter, pages_[i]);
    }
}

void DanfePreviewDialog::savePdf() {
    const QString file =
        chooseFileToSave(this, "Salvar PDF", QDir::home().filePath("danfe.pdf"), "Documento PDF (*.pdf)");
    if (file.isEmpty()) return;
    // Qt does not support exceptions leaving a slot, so a failed save ends here in a box and the
    // preview stays open.
    try {
        danfe::InformacoesPdf info;
        info.titulo = "DANFe";
        danfe::GravarPdfDoModelo(pages_, file.toStdString(), info);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, "DANFe", QString::fromStdString(error.what()));
    }
}

void QtDanfePreview::show(const std::vector<danfe::Page>& pages) {
    DanfePreviewDialog dialog(pages, parent_);
    // The dialog lives on this stack frame. The QPointer turns null when it is destroyed, so a
    // later close finds nothing to reject.
    shown_ = &dialog;
    dialog.exec();
}

void QtDanfePreview::close() {
    if (shown_) shown_->reject();
}

} // namespace gondar::app
