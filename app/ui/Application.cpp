#include "app/ui/Application.h"

#include "app/platform/SignalCloser.h"
#include "app/ui/FormFont.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/Screenshots.h"

#include <QApplication>

namespace gondar::app {

int runGondar(QApplication& application) {
    QApplication::setApplicationName("Gondar");
    QApplication::setFont(formFont());        // the boxes and dialogs share the form's font
    installQtTranslations(QLocale::system()); // "Sim", "Não", "Cancelar" on a Portuguese desktop
    // The workspace is the executable's folder, never the current directory.
    MainWindow window(QCoreApplication::applicationDirPath().toStdString(), QLocale::system());
    SignalCloser closer(&window);
    window.centreOnScreen();
    window.showMaximized();
    takeScreenshotsWhenAsked(window);
    return application.exec();
}

} // namespace gondar::app
