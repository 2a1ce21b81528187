#pragma once
// Closes the main window, exactly as its close button does, when the process is asked to stop
// (SIGTERM, SIGINT), so a shutdown or a Ctrl+C runs the close steps and loses nothing.
#include <QObject>

class QWidget;

namespace gondar::app {

class SignalCloser : public QObject {
public:
    explicit SignalCloser(QWidget* window);
};

} // namespace gondar::app
