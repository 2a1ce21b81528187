#include "app/ui/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace gondar::app {
namespace {

// Time for a window manager to maximise or frame a window before it is photographed.
constexpr int kSettleMs = 1500;
constexpr int kPollMs = 200;
// The preview is given up on after this long (no staged file, for example).
constexpr int kPreviewTimeoutMs = 60000;

void grabEveryPage(QMainWindow& window, const QString& folder) {
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    if (!pages) return;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        window.grab().save(QDir(folder).filePath(pages->widget(i)->objectName() + ".png"));
    }
    pages->setCurrentIndex(0);
}

// Calls `then` once `ready` holds, polling, or when `timeoutMs` has passed.
void whenReady(QObject* context, std::function<bool()> ready, std::function<void()> then, int timeoutMs) {
    if (ready() || timeoutMs <= 0) {
        then();
        return;
    }
    QTimer::singleShot(kPollMs, context, [=] { whenReady(context, ready, then, timeoutMs - kPollMs); });
}

// Starts the batch print of the staged files and photographs the whole screen while its preview is open (so the
// window manager's frame shows), then closes the preview and, once the batch has ended, calls `done`.
void grabPreview(QMainWindow& window, const QString& folder, std::function<void()> done) {
    auto* batch = window.findChild<QAbstractButton*>("btnImpNotas");
    if (!batch) return done();
    const QString caption = batch->text();
    batch->click();
    window.grab().save(QDir(folder).filePath("disabled.png")); // the window while the worker loads the files
    const auto preview = [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); };
    whenReady(
        &window, [preview] { return preview() != nullptr; },
        [&window, folder, preview, batch, caption, done] {
            QTimer::singleShot(kSettleMs, &window, [&window, folder, preview, batch, caption, done] {
                if (QDialog* dialog = preview()) {
                    window.screen()->grabWindow(0).save(QDir(folder).filePath("preview.png"));
                    dialog->reject();
                }
                whenReady(
                    &window, [&window, batch, caption] { return window.isEnabled() && batch->text() == caption; }, done,
                    kPreviewTimeoutMs);
            });
        },
        kPreviewTimeoutMs);
}

} // namespace

void takeScreenshotsWhenAsked(QMainWindow& window) {
    const QString folder = qEnvironmentVariable("GONDAR_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    const bool preview = !qEnvironmentVariableIsEmpty("GONDAR_SCREENSHOT_PREVIEW");
    // Later, so the pages are grabbed once the event loop has shown, laid out and (under a window manager)
    // maximised the window.
    QTimer::singleShot(kSettleMs, &window, [&window, folder, preview] {
        const auto close = [&window] { window.close(); };
        if (!QDir().mkpath(folder)) return close();
        grabEveryPage(window, folder);
        if (preview)
            grabPreview(window, folder, close);
        else
            close();
    });
}

} // namespace gondar::app
