#pragma once
// Triggers an action whose handler may open a message box, and closes that box: its text, or empty when none
// opened. The handler may pump messages before its box opens, so the box is watched for until it is there.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace gondar::testing {

inline QString triggerClosingBox(QAction& action) {
    QString shown;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&shown, &boxWatch] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
            boxWatch.stop();
        }
    });
    boxWatch.start(10);
    action.trigger();
    boxWatch.stop();
    QApplication::processEvents();
    return shown;
}

} // namespace gondar::testing
