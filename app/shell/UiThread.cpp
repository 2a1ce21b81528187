/*
 * Runs a callable on the application object's thread, directly or through a queued call that
 * blocks the calling thread.
 */
#include "app/shell/UiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace gondar::app {

void runOnUiThread(const std::function<void()>& work) {
    QCoreApplication* application = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock.
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

} // namespace gondar::app
