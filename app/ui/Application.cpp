#include "app/ui/Application.h"

#include "app/platform/SignalCloser.h"
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QFont>

namespace gondar::app {

int runGondar(QApplication& application) {
    QApplication::setApplicationName("Gondar");
    // Tahoma is the form's font; where it is missing, Liberation Sans stands in at the same 11-pixel size.
    QFont::insertSubstitution("Tahoma", "Liberation Sans");
    QFont font("Tahoma");
    font.setPixelSize(11);
    QApplication::setFont(font);
    // The workspace is the executable's folder, never the current directory.
    MainWindow window(QCoreApplication::applicationDirPath().toStdString(), QLocale::system());
    SignalCloser closer(&window);
    window.showMaximized();
    return application.exec();
}

} // namespace gondar::app
