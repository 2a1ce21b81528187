#pragma once
// The modal DANFe preview: pages one at a time with paging and zoom, printing through the print dialog (PDF
// preselected) and saving as PDF.
#include "app/shell/DanfePreview.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QScrollArea;

namespace gondar::app {

class DanfePreviewDialog : public QDialog {
public:
    DanfePreviewDialog(std::vector<danfe::Page> pages, QWidget* parent = nullptr);

private:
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
