#include "app/ui/Application.h"

#include "app/platform/SignalCloser.h"
#include "app/ui/FormFont.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/Screenshots.h"

#include "store/workspace/SharedStore.h"

#include <QApplication>
#include <QMessageBox>

namespace gondar::app {

int runGondar(QApplication& application) {
    QApplication::setApplicationName("Gondar");
    QApplication::setFont(formFont());        // the boxes and dialogs share the form's font
    installQtTranslations(QLocale::system()); // "Sim", "Não", "Cancelar" on a Portuguese desktop
    // The workspace is the executable's folder, never the current directory.
    const std::filesystem::path workspace = QCoreApplication::applicationDirPath().toStdString();
    // A shared store that cannot be used stops the program here, before any count is typed into it.
    if (const auto failure = store::sharedStoreFailure(workspace / "Gondar.ini")) {
        QMessageBox::critical(nullptr, "Gondar", QString::fromStdString(*failure));
        return 1;
    }
    MainWindow window(workspace, QLocale::system());
    SignalCloser closer(&window);
    window.centreOnScreen();
    window.showMaximized();
    takeScreenshotsWhenAsked(window);
    return application.exec();
}

} // namespace gondar::app
