#pragma once
// The modal DANFe preview: pages one at a time with paging and zoom, printing through the print dialog (PDF
// preselected) and saving as PDF.
#include "app/shell/DanfePreview.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>

class QLabel;
class QPrinter;
class QScrollArea;

namespace gondar::app {

// Where a window that wants `wanted` client pixels goes inside `available` (a screen's free area) so that
// its frame of `frame` fits too: centred, and shrunk where the screen is smaller.
QRect fitOnScreen(QSize wanted, QMargins frame, QRect available);

// The printer draws from the paper's corner with no margin of its own: the page model already holds the margins,
// and the printer's margin would shift the page and cut its right and bottom edges.
void usePaperCorner(QPrinter& printer);

class DanfePreviewDialog : public QDialog {
public:
    DanfePreviewDialog(std::vector<danfe::Page> pages, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToScreen(QMargins frame);
    void showPage(int index);
    void zoomBy(double factor);
    void print();
    void savePdf();

    std::vector<danfe::Page> pages_;
    int current_ = 0;
    double zoom_ = 1.0;
    QLabel* image_ = nullptr;
    QLabel* position_ = nullptr;
};

// Shows the preview over the main window.
class QtDanfePreview : public DanfePreview {
public:
    explicit QtDanfePreview(QWidget* parent) : parent_(parent) {}
    void show(const std::vector<danfe::Page>& pages) override;
    void close() override;

private:
    QWidget* parent_;
    QPointer<QDialog> shown_;
};

} // namespace gondar::app
