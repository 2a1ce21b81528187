#pragma once
class QApplication;

namespace gondar::app {

// Sets up the application (name, fonts), shows the main window maximised and runs the message loop.
int runGondar(QApplication& application);

} // namespace gondar::app
