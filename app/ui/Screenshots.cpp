#include "app/ui/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QTabWidget>

namespace gondar::app {
namespace {

void grabEveryPage(QMainWindow& window, const QString& folder) {
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    if (!pages || !QDir().mkpath(folder)) {
        window.close();
        return;
    }
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        window.grab().save(QDir(folder).filePath(pages->widget(i)->objectName() + ".png"));
    }
    pages->setCurrentIndex(0);
    window.close();
}

} // namespace

void takeScreenshotsWhenAsked(QMainWindow& window) {
    const QString folder = qEnvironmentVariable("GONDAR_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    // Queued, so the pages are grabbed once the event loop has shown and laid out the window.
    QMetaObject::invokeMethod(
        &window, [&window, folder] { grabEveryPage(window, folder); }, Qt::QueuedConnection);
}

} // namespace gondar::app
