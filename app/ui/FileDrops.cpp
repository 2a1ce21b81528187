/*
 * Filters drag and drop events on the window and its drop-taking controls, and passes the local
 * paths to a callback. Drags without a local path fall through to the widget's own handling, so
 * plain text can still be dropped into a field.
 */
#include "app/ui/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace gondar::app {
namespace {

std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

FileDrops::FileDrops(QWidget* window, Dropped dropped) : QObject(window), dropped_(std::move(dropped)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Finds only the controls that exist now, so the window must be built first.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->acceptDrops()) control->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (localFiles(drag->mimeData()).empty()) break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> files = localFiles(drop->mimeData());
        if (files.empty()) break;
        drop->acceptProposedAction();
        dropped_(files);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gondar::app
